/*
 * Learns a hidden window's frame size from the X window manager over Qt's own xcb connection. It
 * first checks that the manager offers the request, then returns extents already on the window if
 * there are any. Otherwise it sends the request and polls the window's property until an answer or
 * the deadline, blocking the calling thread meanwhile.
 */
#include "platform/frame_extents.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace k52::platform {
namespace {

// xcb allocates replies with malloc, so they need free, not delete.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Creates the atom when the server has none by that name, so NONE means the call failed.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Whether the root window's _NET_SUPPORTED lists `atom`.
bool Supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes and an atom takes four: 40 bytes hold 10 atoms.
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i)
    if (atoms[i] == atom) return true;
  return false;
}

std::optional<QMargins> ReadExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  // A property not yet set has format 0; a complete answer is four 32-bit values, 16 bytes.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
  // QMargins takes left, top, right, bottom, so the values 1, 2, 30, 4 become QMargins(1, 30, 2,
  // 4).
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // Left, right, top, bottom.
  return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
}

}  // namespace

std::optional<QMargins> AskFrameExtents(QWindow& window, int timeoutMs) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  // Without this check, a manager that ignores the request would cost the whole timeout.
  if (!screen || request == XCB_ATOM_NONE || !Supported(c, screen->root, request)) return std::nullopt;
  if (auto known = ReadExtents(c, id, extents)) return known;

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  // The answer is a property on the window; each look is a round trip.
  const QDeadlineTimer deadline(timeoutMs);
  // Looks at least once, even with a timeout of 0.
  do {
    if (auto answer = ReadExtents(c, id, extents)) return answer;
    QThread::msleep(5);
  } while (!deadline.hasExpired());
  return std::nullopt;
}

}  // namespace k52::platform
