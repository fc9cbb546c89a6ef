#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <cstdlib>

#include "platform/icon.h"
#include "platform/notification.h"
#include "platform/qt/icon_data.h"
#include "platform/qt/qt_text.h"
#include "res/icon/program_icon.h"

namespace k52::platform {

namespace {

// The freedesktop notification service.
constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
// What the desktop knows the program by: its menu entry and icon theme name.
constexpr char kAppName[] = "K52ShuttleNavigate";
constexpr char kDesktopEntry[] = "k52shuttlenavigate";
constexpr char kSoundName[] = "message-new-instant";
constexpr int kImageSize = 48;
// A reply is waited for in the event loop, never on it; one that has not
// come by then counts as no service.
constexpr int kReplyTimeoutMs = 5000;

// The "image-data" hint, (iiibiiay): the icon's pixels for a service that
// finds no installed icon of that name (a program run from its build).
struct ImageData {
  QImage image;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ImageData& data) {
  const QImage& image = data.image;
  argument.beginStructure();
  argument << image.width() << image.height() << static_cast<int>(image.bytesPerLine()) << true << 8 << 4
           << QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<qsizetype>(image.sizeInBytes()));
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ImageData&) { return argument; }

// libdbus would start a bus of its own (X11 autolaunch) where none is named
// and the user's own socket is missing; a program asking once for a
// notification does not.
bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && QFileInfo::exists(QString::fromLocal8Bit(runtime) + QStringLiteral("/bus"));
}

}  // namespace

}  // namespace k52::platform

Q_DECLARE_METATYPE(k52::platform::ImageData)

namespace k52::platform {

struct CNotifier::State final : QObject {
  bool added = false;
  bool busChecked = false;
  bool busUp = false;
  // What the service said it can do; until it has answered, it is taken to
  // have no sound.
  bool serviceSounds = false;

  QDBusMessage Call(const char* method) const {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, QString::fromLatin1(method));
  }

  bool Bus() {
    if (!busChecked) {
      busChecked = true;
      busUp = SessionBusNamed() && QDBusConnection::sessionBus().isConnected();
    }
    return busUp;
  }

  void AskCapabilities() {
    if (!Bus()) return;
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(Call("GetCapabilities"), kReplyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
      const QDBusPendingReply<QStringList> reply = *call;
      serviceSounds = !reply.isError() && reply.value().contains(QStringLiteral("sound"));
      call->deleteLater();
    });
  }

  void Send(const QString& title, const QString& body) {
    if (!Bus()) {
      QApplication::beep();
      return;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopEntry));
    hints.insert(QStringLiteral("sound-name"), QString::fromLatin1(kSoundName));
    const IconHandle icon = LoadIcon(res::IDR_MAINFRAME);
    if (icon.Data()) {
      const QImage image =
          icon.Data()->Icon().pixmap(kImageSize, kImageSize).toImage().convertToFormat(QImage::Format_RGBA8888);
      if (!image.isNull()) hints.insert(QStringLiteral("image-data"), QVariant::fromValue(ImageData{image}));
    }
    QDBusMessage message = Call("Notify");
    message << QString::fromLatin1(kAppName) << 0u << QString::fromLatin1(kDesktopEntry) << title << body
            << QStringList() << hints << -1;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message, kReplyTimeoutMs), this);
    // A service that shows it but plays no sound, or no service at all: the beep.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
      if (call->isError() || !serviceSounds) QApplication::beep();
      call->deleteLater();
    });
  }
};

CNotifier::CNotifier() = default;

CNotifier::~CNotifier() = default;

void CNotifier::Add(CWnd& /*window*/) {
  if (!m_state) {
    qDBusRegisterMetaType<ImageData>();
    m_state = std::make_unique<State>();
  }
  if (m_state->added) return;
  m_state->added = true;
  m_state->AskCapabilities();
}

void CNotifier::Remove() {
  if (m_state) m_state->added = false;
}

bool CNotifier::IsAdded() const { return m_state && m_state->added; }

void CNotifier::Notify(CWnd& window, std::u16string_view title, std::u16string_view body) {
  Add(window);
  m_state->Send(ToQString(title), ToQString(body));
}

}  // namespace k52::platform
