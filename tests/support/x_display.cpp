/*
 * Asks an X server about its windows, focus, grabs and keyboard map over one xcb connection,
 * sending a request and waiting for its reply before the next. The constructor ends with either
 * the root window or a failure text set, and that text is never cleared. Public calls pass through
 * Check first and give an empty result after a failure, while the private helpers rely on their
 * caller having done so. Window listing walks down from the root's children, reading properties
 * through atoms that are looked up once and kept.
 */
#include "tests/support/x_display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace k52::test {

namespace {

// An xcb reply or error, freed as xcb asks.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Takes over a reply that xcb allocated. A null reply gives an empty pointer, which callers test
// to learn that the request failed.
template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

// A property's bytes, as many as a window carries.
constexpr std::uint32_t kWholeProperty = 1u << 20;

}  // namespace

std::string Describe(const XWindow& w) {
  std::ostringstream text;
  text << "window " << w.id << " of pid " << w.pid << ", class \"" << w.wmClass << "\", title \"" << w.title << "\""
       << (w.viewable ? ", viewable" : ", not viewable") << (w.overrideRedirect ? ", unmanaged" : "");
  for (const std::string& type : w.types) text << ", " << type;
  return text.str();
}

XDisplay::XDisplay(const std::string& display) {
  // No credentials: the server is the test's own and lets local clients in,
  // and whatever the runner's XAUTHORITY holds belongs to another display.
  xcb_auth_info_t none{};
  int screen = 0;
  // This never returns null: a failed connection is an object in an error state, which the
  // destructor must release too. The screen number comes from the display name, so ":7.1" gives 1
  // and ":7" gives 0.
  m_connection = xcb_connect_to_display_with_auth_info(display.c_str(), &none, &screen);
  if (const int error = xcb_connection_has_error(m_connection)) {
    m_failure = "could not connect to display " + display + " (xcb error " + std::to_string(error) + ")";
    return;
  }
  xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
  // Each step lowers rem. With a single screen and ":7.1", one step takes rem from 1 to 0, and the
  // test below reports the missing screen.
  for (int i = 0; i < screen && roots.rem; ++i) xcb_screen_next(&roots);
  if (!roots.rem) {
    m_failure = "display " + display + " has no screen " + std::to_string(screen);
    return;
  }
  m_root = roots.data->root;
}

XDisplay::~XDisplay() {
  if (m_connection) xcb_disconnect(m_connection);
}

// Keeps the first failure, as a broken xcb connection does not recover. It sends nothing, so it
// sees only a break that earlier traffic has already shown.
bool XDisplay::Check() {
  if (!m_failure.empty()) return false;
  if (const int error = xcb_connection_has_error(m_connection)) {
    m_failure = "the connection to the display broke (xcb error " + std::to_string(error) + ")";
    return false;
  }
  return true;
}

std::uint32_t XDisplay::Atom(const char* name) {
  if (const auto known = m_atoms.find(name); known != m_atoms.end()) return known->second;
  const auto length = static_cast<std::uint16_t>(std::strlen(name));
  // The 0 lets the server create a name it does not know yet, so the number stays right when some
  // client sets that property later. A failed lookup is not kept and is tried again on the next
  // call.
  auto reply = Own(xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, length, name), nullptr));
  if (!reply) return XCB_ATOM_NONE;
  m_atoms.emplace(name, reply->atom);
  return reply->atom;
}

std::string XDisplay::AtomName(std::uint32_t atom) {
  auto reply = Own(xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr));
  if (!reply) return "atom " + std::to_string(atom);
  // The name has no zero byte at its end, so its length must be passed along.
  return {xcb_get_atom_name_name(reply.get()), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get()))};
}

// A missing property, another type or another format gives nullopt; a property that is there but
// empty gives an empty string. The length limit counts units of four bytes, so at most 4 MiB is
// read.
std::optional<std::string> XDisplay::Property(WindowId window, std::uint32_t property, std::uint32_t type) {
  auto reply = Own(xcb_get_property_reply(
      m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, kWholeProperty), nullptr));
  if (!reply || reply->type != type || reply->format != 8) return std::nullopt;
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

std::optional<std::vector<std::uint32_t>> XDisplay::Property32(WindowId window, std::uint32_t property,
                                                               std::uint32_t type) {
  auto reply = Own(xcb_get_property_reply(
      m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, kWholeProperty), nullptr));
  if (!reply || reply->type != type || reply->format != 32) return std::nullopt;
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes: 16 bytes make four values.
  return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// Depth first, and a window with a process id ends its branch, so windows inside it are not
// listed. The root's children are depth 1, and depth 3 is the last one read.
void XDisplay::Collect(WindowId window, int depth, std::vector<XWindow>& found) {
  // A window may go while it is read; what is gone is skipped.
  auto attributes =
      Own(xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
  if (!attributes) return;
  if (const auto pid = Property32(window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL); pid && !pid->empty()) {
    XWindow w;
    w.id = window;
    w.pid = static_cast<pid_t>(pid->front());
    w.title = Property(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING")).value_or("");
    // WM_CLASS holds the instance, then the class, each ending in a zero byte.
    const std::string wmClass = Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).value_or("");
    // For "xterm\0XTerm\0" the split is at 5, and reading from 6 to the next zero byte gives
    // "XTerm". Without a zero byte the class stays empty.
    if (const auto split = wmClass.find('\0'); split != std::string::npos)
      w.wmClass = std::string(wmClass.c_str() + split + 1);
    for (const std::uint32_t type :
         Property32(window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM).value_or(std::vector<std::uint32_t>{}))
      w.types.push_back(AtomName(type));
    w.overrideRedirect = attributes->override_redirect != 0;
    w.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    found.push_back(std::move(w));
    return;
  }
  // The window manager's frames hold the clients a level or two down.
  if (depth >= 3) return;
  auto tree = Own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
  if (!tree) return;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) Collect(children[i], depth + 1, found);
}

std::vector<XWindow> XDisplay::Windows() {
  std::vector<XWindow> found;
  if (!Check()) return found;
  auto tree = Own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
  if (!tree) return found;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) Collect(children[i], 1, found);
  // If the connection broke during the walk, the list may be short; this records the failure so
  // that the caller can tell.
  Check();
  return found;
}

std::optional<WindowGeometry> XDisplay::Geometry(WindowId window) {
  if (!Check()) return std::nullopt;
  auto size = Own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
  // A window's own x and y are relative to its parent, which may be a frame, so its corner 0,0 is
  // translated to the root instead.
  auto place = Own(xcb_translate_coordinates_reply(
      m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
  const auto extents = Property32(window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  if (!size || !place || !extents || extents->size() != 4) return std::nullopt;
  WindowGeometry g;
  g.clientX = place->dst_x;
  g.clientY = place->dst_y;
  g.width = size->width;
  g.height = size->height;
  // The property's order is left, right, top, bottom. With a client at 101,120 and extents
  // 1,1,20,1 the frame starts at 100,100.
  g.left = static_cast<int>((*extents)[0]);
  g.right = static_cast<int>((*extents)[1]);
  g.top = static_cast<int>((*extents)[2]);
  g.bottom = static_cast<int>((*extents)[3]);
  return g;
}

WindowId XDisplay::ActiveWindow() {
  if (!Check()) return 0;
  const auto active = Property32(m_root, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
  return active && !active->empty() ? active->front() : 0;
}

WindowId XDisplay::InputFocus() {
  if (!Check()) return 0;
  auto focus = Own(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  return focus ? focus->focus : 0;
}

bool XDisplay::KeyboardGrabbed() {
  if (!Check()) return false;
  xcb_grab_server(m_connection);
  auto grab = Own(xcb_grab_keyboard_reply(
      m_connection,
      xcb_grab_keyboard(m_connection, 0, m_root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr));
  // Success means that nobody held the keyboard, so the probe's own grab is given back before
  // other clients are served again.
  if (grab && grab->status == XCB_GRAB_STATUS_SUCCESS) xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
  xcb_ungrab_server(m_connection);
  // The ungrabs have no reply to wait for. Left in the buffer, they would keep the server closed
  // to other clients.
  xcb_flush(m_connection);
  return grab && (grab->status == XCB_GRAB_STATUS_ALREADY_GRABBED || grab->status == XCB_GRAB_STATUS_FROZEN);
}

bool XDisplay::HasRootProperty(const char* name) {
  if (!Check()) return false;
  // A length of 0 fetches no value; the type alone tells whether the property exists.
  auto reply = Own(xcb_get_property_reply(
      m_connection, xcb_get_property(m_connection, 0, m_root, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
  return reply && reply->type != XCB_ATOM_NONE;
}

int XDisplay::KeyboardMapChanges() {
  if (!Check()) return m_keyboardMapChanges;
  // The reply to a request sent now comes after every event the server sent
  // before it; those are then in the queue.
  Own(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
  // Takes from the queue without reading the socket, hence the round trip above. Events of other
  // kinds are dropped here.
  while (xcb_generic_event_t* event = xcb_poll_for_queued_event(m_connection)) {
    // The top bit marks an event sent by a client and is masked off before the comparison.
    if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
      const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
      if (mapping->request != XCB_MAPPING_POINTER) ++m_keyboardMapChanges;
    }
    std::free(event);
  }
  return m_keyboardMapChanges;
}

void XDisplay::RequestActivation(WindowId window) {
  if (!Check()) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom("_NET_ACTIVE_WINDOW");
  message.data.data32[0] = 2;  // the request comes from a pager, on the user's behalf
  message.data.data32[1] = XCB_CURRENT_TIME;
  // The message names the target window but goes to the root, where the window manager listens.
  // Nothing confirms it, so callers must watch the focus.
  xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(m_connection);
}

}  // namespace k52::test
