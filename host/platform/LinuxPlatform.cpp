/*
 * Implements the Platform interface on Linux over Qt widgets. Registered window classes are kept
 * by name, and each top-level window is a HostWindowWidget recorded in windows_ under its handle,
 * so lookups, broadcasts and posted messages reach only windows still registered there. Messages
 * reach a window through its dispatch, either at once (NcCreate, DpiChanged, broadcasts) or queued
 * on the Qt event loop behind a QPointer guard. The theme value comes from an environment variable
 * or from the desktop portal on the session bus. The bus is connected on a pool thread at
 * construction, and until busConnected runs, theme queries return nothing and are remembered so
 * that windows are told to ask again.
 */
#include "LinuxPlatform.h"

#include "HostWindowWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDataStream>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>
#include <utility>

#if TDL_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace host {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
constexpr int kPortalTimeoutMs = 300;

// Reads a raw pixel file: a four-byte tag, little-endian width and height, then one 32-bit pixel
// per point, row by row. Only resource 101 has an icon. Any other number, a missing file, a wrong
// tag, a side of 0 or over 1024, or a length that does not match gives a null icon, which
// CreateTopLevelWindow skips. For example, a 32x32 file must be exactly 12 + 32*32*4 = 4108 bytes.
QIcon iconOf(int resource) {
    if (resource != 101)
        return {};
    // The icon's pixels as the build wrote them (tdl_icon_pixels): no image reader, which would
    // list every image plug-in first.
    QFile file(QStringLiteral(":/host/icons/app_icon.pixels"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::LittleEndian);
    char magic[4] = {};
    quint32 width = 0, height = 0;
    if (stream.readRawData(magic, 4) != 4 || std::memcmp(magic, "TDLI", 4) != 0)
        return {};
    stream >> width >> height;
    // Checking the length before allocating means the pixel loop reads exactly what the file
    // holds.
    if (stream.status() != QDataStream::Ok || width == 0 || height == 0 || width > 1024 || height > 1024 ||
        file.size() != 12 + qint64(width) * height * 4)
        return {};
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        // With Format_ARGB32_Premultiplied each quint32 is one pixel, so a scanline is filled in
        // place.
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            stream >> row[x];
    }
    return stream.status() == QDataStream::Ok ? QIcon(QPixmap::fromImage(image)) : QIcon();
}

// Returns the screen containing the point, otherwise the one whose geometry is nearest by squared
// distance to its edge. For example, with screens spanning x 0..1919 and 1920..3839, the point
// (4000, 100) is 161 from the second and 2081 from the first, so the second is chosen. With no
// screens the result is the primary screen, possibly null, which dpiOf and WorkAreaAt handle.
QScreen* screenNearest(QPoint point) {
    if (QScreen* screen = QGuiApplication::screenAt(point))
        return screen;
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qint64 dx =
            point.x() < area.left() ? area.left() - point.x() : qMax(0, point.x() - area.right());
        const qint64 dy =
            point.y() < area.top() ? area.top() - point.y() : qMax(0, point.y() - area.bottom());
        const qint64 distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

// Produces the exclusive right and bottom of a Win32 RECT by adding the size, because
// QRect::right() is one less. For example, QRect(10, 20, 100, 50) becomes {10, 20, 110, 70}.
Rect toRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A portal value arrives wrapped in one or two variants.
QVariant unwrap(QVariant value) {
    // Loops, so two nested layers come off as well as one.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// Asks an X11 window manager for the dark or light variant of the window's frame.
void setThemeVariant([[maybe_unused]] QWidget* window, [[maybe_unused]] bool dark) {
#if TDL_HAVE_XCB && QT_CONFIG(xcb)
    // There is an X11 interface only when Qt runs on X11; elsewhere nothing is set.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    // Each atom is interned with a blocking round trip. The reply is allocated by xcb and released
    // with free, and a failed lookup gives XCB_ATOM_NONE.
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    const QByteArray variant = dark ? QByteArrayLiteral("dark") : QByteArrayLiteral("light");
    // Format 8 means the length counts bytes, here the text without a terminator.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        atom("_GTK_THEME_VARIANT"), atom("UTF8_STRING"), 8, uint32_t(variant.size()),
                        variant.constData());
    // Sends the request now rather than leaving it in the buffer until other traffic flushes it.
    xcb_flush(connection);
#endif
}

} // namespace

LinuxPlatform::LinuxPlatform(std::vector<std::string> commandLine) : commandLine_(std::move(commandLine)) {
    // The host's message loop ends on its quit message only, as on Windows.
    QApplication::setQuitOnLastWindowClosed(false);
    // A font change reaches every registered window as FontChange.
    connect(qApp, &QGuiApplication::fontDatabaseChanged, this, [this] { broadcast(Msg::FontChange); });
    // Connecting to the session bus can take several milliseconds (with no bus running, the D-Bus
    // library starts one first): it runs in the background while the window and the application
    // are set up, and the portal is asked once the bus is there.
    QPointer<LinuxPlatform> self(this);
    // The answer goes through the application object as a QCoreApplication: the task can end while
    // the application is being destroyed, when it is no longer a QApplication to cast to.
    QThreadPool::globalInstance()->start([self] {
        // The first call makes the blocking connection; it is done here so that the main thread
        // never waits for it.
        QDBusConnection::sessionBus();
        // Queued to the application object, so busConnected runs on the main thread. The QPointer
        // drops the call if the platform is gone by then.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                if (self)
                    self->busConnected();
            },
            Qt::QueuedConnection);
    });
}

// busReady_ is set first, so AppsUseLightTheme calls made by handlers of the broadcast below query
// the portal instead of setting themeAsked_ again. If the bus failed, changes are not followed and
// theme queries return nothing.
void LinuxPlatform::busConnected() {
    busReady_ = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                    SLOT(portalSettingChanged(QString, QString)));
    // Windows that asked for the theme before the bus was there ask again.
    if (std::exchange(themeAsked_, false))
        broadcast(Msg::DwmColorizationColorChanged);
}

// Marked windows make a later DestroyWindow on them return early.
LinuxPlatform::~LinuxPlatform() {
    for (HostWindowWidget* window : std::as_const(windows_))
        window->markDestroyed();
    // Windows queued for deletion by DestroyWindow are deleted now, before the platform they were
    // created with goes away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Console ------------------------------------------------------------------------------------

bool LinuxPlatform::AttachParentConsole() {
    // Nothing is attached: the answer is only whether either stream is already a terminal.
    return isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
}

// TracerPid in /proc/self/status is nonzero while another process traces this one. An unreadable
// file or a missing line gives false.
bool LinuxPlatform::IsDebuggerPresent() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toInt() != 0;
    }
    return false;
}

// A debugger's terminal already receives the inherited streams; there is nothing to open.
bool LinuxPlatform::AllocConsole() {
    return false;
}

bool LinuxPlatform::ReopenOnConsole(StandardStream stream) {
    FILE* file = stream == StandardStream::Output ? stdout : stderr;
    // /dev/tty is the controlling terminal; a process with none gets false.
    return std::freopen("/dev/tty", "w", file) != nullptr;
}

void LinuxPlatform::DuplicateOutputToError() {
    // dup2 closes the old descriptor 2, so error output then goes wherever standard output goes.
    dup2(fileno(stdout), STDERR_FILENO);
}

void LinuxPlatform::ResynchroniseStreams() {
    // Re-ties the C++ streams to the reopened C streams; clear() resets failure flags left by
    // writes made before the reopen.
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
}

// Every byte string decodes, so the result is never empty-handed.
std::optional<std::vector<std::u16string>> LinuxPlatform::CommandLine() {
    std::vector<std::u16string> arguments;
    arguments.reserve(commandLine_.size());
    for (const std::string& argument : commandLine_)
        arguments.push_back(decodeArgument(argument));
    return arguments;
}

std::u16string LinuxPlatform::decodeArgument(const std::string& argument) {
    std::u16string text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(argument.data());
    const size_t size = argument.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        size_t length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        // The lead byte sets the sequence length, its payload bits and the smallest code that
        // length may carry. A stray continuation byte or a byte from 0xF8 up leaves length 0,
        // which makes the sequence invalid.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            minimum = 0x10000;
        }
        // Invalid when the sequence runs past the end or any following byte is not of the form
        // 10xxxxxx.
        bool valid = length > 0 && i + length <= size;
        for (size_t k = 1; valid && k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Rejects overlong forms, codes above U+10FFFF and encoded surrogates. For example, C0 80
        // decodes to 0, which is below the minimum 0x80.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            // Only the lead byte is consumed, so the bytes after it are decoded again on their
            // own. For example, C3 28 gives 0xDCC3 then '('. Since ASCII is never invalid, these
            // units lie in 0xDC80..0xDCFF.
            text += static_cast<char16_t>(0xDC00 + lead);
            ++i;
            continue;
        }
        // Codes above the BMP become a surrogate pair. For example, U+1F600 minus 0x10000 is
        // 0xF600, giving 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (code >> 10));
            text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        i += length;
    }
    return text;
}

// Windows ------------------------------------------------------------------------------------

bool LinuxPlatform::RegisterWindowClass(const WindowClassInfo& info) {
    // Refuses an empty name, a null procedure or a name already registered, so the first
    // registration stays.
    if (info.name.empty() || !info.procedure || classes_.count(info.name))
        return false;
    classes_.emplace(info.name, info);
    return true;
}

void LinuxPlatform::UnregisterWindowClass(const std::u16string& name) {
    // Windows of the class keep its name; procedureOf then gives them null.
    classes_.erase(name);
}

WindowProc LinuxPlatform::procedureOf(const std::u16string& className) const {
    const auto found = classes_.find(className);
    return found == classes_.end() ? nullptr : found->second.procedure;
}

// An unknown class or a negative side gives null. The window is never shown here, so it starts
// hidden.
WindowHandle LinuxPlatform::CreateTopLevelWindow(const std::u16string& className, const std::u16string& title,
                                                 Point origin, Size size, void* createParam) {
    const auto found = classes_.find(className);
    if (found == classes_.end() || size.width < 0 || size.height < 0)
        return nullptr;

    auto* window = new HostWindowWidget(*this, className);
    // Registered before anything below can dispatch to it, so lookups from hooks and procedures
    // find it.
    windows_.insert(static_cast<QWidget*>(window), window);
    window->setWindowTitle(QString::fromStdU16String(title));
    const QIcon icon = iconOf(found->second.iconResource);
    if (!icon.isNull())
        window->setWindowIcon(icon);
    window->move(origin.x, origin.y);
    window->resize(size.width, size.height);
    window->winId(); // the native window, so that screen changes are reported
    if (QWindow* handle = window->windowHandle()) {
        // The starting DPI is kept so that screenChanged can scale by the ratio.
        window->setLastDpi(dpiOf(handle->screen()));
        // Guarded so that the lambda does nothing once the widget is gone.
        QPointer<HostWindowWidget> guarded(window);
        connect(handle, &QWindow::screenChanged, this, [this, guarded] {
            if (guarded)
                screenChanged(guarded);
        });
    }

    if (creationHook_)
        creationHook_(static_cast<QWidget*>(window), className);
    CreateParams params{createParam};
    // Dispatched at once, after the creation hook; params lives only for this call.
    window->dispatch(Msg::NcCreate, 0, reinterpret_cast<LParam>(&params));
    return static_cast<QWidget*>(window);
}

// Acts only when the logical DPI really changed. It keeps the frame's top-left and scales its
// size, putting the DPI in both halves of wParam. For example, going from 96 to 144 with an
// 800x600 frame at (100, 50) suggests {100, 50, 1300, 950}.
void LinuxPlatform::screenChanged(HostWindowWidget* window) {
    const int dpi = window->windowHandle() ? dpiOf(window->windowHandle()->screen()) : 96;
    if (dpi == window->lastDpi())
        return;
    const double factor = double(dpi) / window->lastDpi();
    window->setLastDpi(dpi);
    const QRect frame = window->frameGeometry();
    Rect suggested{frame.left(), frame.top(), frame.left() + int(frame.width() * factor),
                   frame.top() + int(frame.height() * factor)};
    window->dispatch(Msg::DpiChanged, WParam(dpi) << 16 | WParam(dpi), reinterpret_cast<LParam>(&suggested));
}

// Destroy is dispatched first, while the window is still registered and keeps its user data.
// Removing it afterwards stops broadcasts and lookups from reaching it. Widgets that are not host
// windows, such as reparented children, are only deleted later, with no message.
void LinuxPlatform::DestroyWindow(WindowHandle handle) {
    if (HostWindowWidget* window = hostWindow(handle)) {
        if (window->isDestroyed())
            return;
        window->dispatch(Msg::Destroy);
        window->markDestroyed();
        windows_.remove(static_cast<QWidget*>(window));
        window->hide();
        // Deleted from the event loop: the close may come from a handler of a widget inside it.
        window->deleteLater();
        return;
    }
    if (QWidget* other = widget(handle))
        other->deleteLater();
}

// Close is the only message with default processing: it destroys the window. Every message returns
// 0.
LResult LinuxPlatform::DefaultWindowProc(WindowHandle window, uint32_t message, WParam, LParam) {
    if (message == Msg::Close && window)
        DestroyWindow(window);
    return 0;
}

void LinuxPlatform::SetWindowUserData(WindowHandle handle, void* data) {
    if (HostWindowWidget* window = hostWindow(handle))
        window->setUserData(data);
}

void* LinuxPlatform::WindowUserData(WindowHandle handle) {
    HostWindowWidget* window = hostWindow(handle);
    // An unregistered handle gives null.
    return window ? window->userData() : nullptr;
}

void LinuxPlatform::AddMessageHook(WindowHandle handle, MessageHook hook) {
    if (HostWindowWidget* window = hostWindow(handle))
        window->addMessageHook(std::move(hook));
}

// The screen's logical DPI rounded to an integer; no screen counts as 96.
int LinuxPlatform::dpiOf(const QScreen* screen) {
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

int LinuxPlatform::MonitorDpiAt(Point screenPoint) {
    return dpiOf(screenNearest({screenPoint.x, screenPoint.y}));
}

int LinuxPlatform::WindowDpi(WindowHandle handle) {
    QWidget* window = widget(handle);
    // widget() is a plain cast, so the handle must be a live widget.
    return window ? dpiOf(window->screen()) : 96;
}

// The environment variable wins even when its text is unreadable, which gives nothing without
// asking the portal. A portal scheme of 1 gives 0, and every other number, such as 0 or 2, gives
// 1.
std::optional<uint32_t> LinuxPlatform::AppsUseLightTheme() {
    if (qEnvironmentVariableIsSet("TDL_APPS_USE_LIGHT_THEME")) {
        bool ok = false;
        const uint value = qEnvironmentVariable("TDL_APPS_USE_LIGHT_THEME").trimmed().toUInt(&ok);
        return ok ? std::optional<uint32_t>(value) : std::nullopt;
    }
    if (!busReady_) {
        themeAsked_ = true;
        return std::nullopt;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage read =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
    read << kAppearance << kColorScheme;
    // Blocks the calling thread for at most kPortalTimeoutMs; an error or no reply gives nothing.
    const QDBusMessage reply = bus.call(read, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint scheme = unwrap(reply.arguments().constFirst()).toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return scheme == 1 ? 0u : 1u; // 1: the desktop prefers dark
}

// Only the namespace and key are taken: the new value is read again through AppsUseLightTheme.
void LinuxPlatform::portalSettingChanged(const QString& nameSpace, const QString& key) {
    if (nameSpace == kAppearance && key == kColorScheme)
        broadcast(Msg::DwmColorizationColorChanged);
}

void LinuxPlatform::SetDarkTitleBar(WindowHandle handle, bool dark) {
    QWidget* window = widget(handle);
    if (!window)
        return;
    // The property is kept even where setThemeVariant has nothing to do.
    window->setProperty("tdlDarkTitleBar", dark);
    setThemeVariant(window, dark);
}

bool LinuxPlatform::ShowNormal(WindowHandle handle) {
    QWidget* window = widget(handle);
    if (!window)
        return false;
    const bool wasVisible = window->isVisible();
    window->showNormal();
    return wasVisible;
}

bool LinuxPlatform::IsVisible(WindowHandle handle) {
    QWidget* window = widget(handle);
    return window && window->isVisible();
}

void LinuxPlatform::Maximize(WindowHandle handle) {
    if (QWidget* window = widget(handle))
        window->showMaximized();
}

void LinuxPlatform::SetTitle(WindowHandle handle, const std::u16string& title) {
    if (QWidget* window = widget(handle))
        window->setWindowTitle(QString::fromStdU16String(title));
}

void LinuxPlatform::SetMinimumSize(WindowHandle handle, Size size) {
    if (QWidget* window = widget(handle))
        window->setMinimumSize(size.width, size.height);
}

Rect LinuxPlatform::ClientRect(WindowHandle handle) {
    QWidget* window = widget(handle);
    // A client rectangle always starts at 0,0 and takes the widget's size.
    return window ? Rect{0, 0, window->width(), window->height()} : Rect{};
}

Rect LinuxPlatform::WindowRect(WindowHandle handle) {
    QWidget* window = widget(handle);
    return window ? toRect(window->frameGeometry()) : Rect{};
}

void LinuxPlatform::MoveWindow(WindowHandle handle, const Rect& rect, bool repaint) {
    QWidget* window = widget(handle);
    if (!window)
        return;
    // A top-level rectangle is the frame's, so the current decoration size is subtracted. For
    // example, a frame of 820x640 around a client of 800x600, given 1000x700, resizes the client
    // to 980x660, with negative results clamped to 0.
    if (window->isWindow()) {
        // The rectangle is the frame's; Qt sizes the client area.
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        window->move(rect.left, rect.top);
        window->resize(qMax(0, rect.width() - (frame.width() - client.width())),
                       qMax(0, rect.height() - (frame.height() - client.height())));
    } else {
        window->setGeometry(rect.left, rect.top, rect.width(), rect.height());
    }
    if (repaint)
        window->update();
}

void LinuxPlatform::SetParent(WindowHandle child, WindowHandle parent) {
    QWidget* content = widget(child);
    if (!content)
        return;
    // A null parent makes the widget top-level.
    content->setParent(widget(parent));
    // A child keeps its visibility, as a native child window does.
    content->show();
}

void LinuxPlatform::SetFocus(WindowHandle handle) {
    QWidget* window = widget(handle);
    if (!window)
        return;
    // Focus goes back to the widget inside that had it last, as the engine's own focus would.
    QWidget* inner = window->focusWidget();
    if (inner && window->isAncestorOf(inner))
        inner->setFocus(Qt::ActiveWindowFocusReason);
    else
        window->setFocus(Qt::ActiveWindowFocusReason);
}

Point LinuxPlatform::CursorPosition() {
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

Rect LinuxPlatform::WorkAreaAt(Point screenPoint) {
    QScreen* screen = screenNearest({screenPoint.x, screenPoint.y});
    // availableGeometry leaves out the panels and docks the desktop reserves.
    return screen ? toRect(screen->availableGeometry()) : Rect{};
}

// Message loop -------------------------------------------------------------------------------

int LinuxPlatform::RunMessageLoop() {
    // exec returns the code given to QCoreApplication::exit by PostQuit.
    const int exitCode = QApplication::exec();
    // Windows and views destroyed during the last round of the loop go now, while Qt still runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}

// Dropped if the handle is not a registered host window when posted, or if the widget is deleted
// before delivery. Anything lParam points to must outlive the delivery.
void LinuxPlatform::PostWindowMessage(WindowHandle handle, uint32_t message, WParam wParam, LParam lParam) {
    HostWindowWidget* window = hostWindow(handle);
    if (!window)
        return;
    QPointer<HostWindowWidget> guarded(window);
    QMetaObject::invokeMethod(
        this,
        [guarded, message, wParam, lParam] {
            if (guarded)
                guarded->dispatch(message, wParam, lParam);
        },
        Qt::QueuedConnection);
}

void LinuxPlatform::PostQuit(int exitCode) {
    // Queued behind messages posted earlier, so they are dispatched before the loop ends.
    QMetaObject::invokeMethod(
        qApp, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

void LinuxPlatform::CloseTopLevelWindows() {
    // Only posts Close; each window closes later through its procedure, by default through
    // DestroyWindow.
    for (HostWindowWidget* window : windows_.values())
        PostWindowMessage(static_cast<QWidget*>(window), Msg::Close, 0, 0);
}

void LinuxPlatform::broadcast(uint32_t message) {
    // values() is a copy, so windows removed by a handler during dispatch do not disturb the loop.
    for (HostWindowWidget* window : windows_.values())
        window->dispatch(message);
}

HostWindowWidget* LinuxPlatform::hostWindow(WindowHandle handle) const {
    // Child widgets and destroyed windows are not in windows_, so they give null.
    return windows_.value(handle, nullptr);
}

QWidget* LinuxPlatform::widget(WindowHandle handle) {
    return static_cast<QWidget*>(handle);
}

} // namespace host
