/*
 * Shows the update notice as a frameless modal dialog that covers its parent's window with a
 * translucent barrier and centres a fixed card in it. The card holds a header with title and close
 * button, an icon, the version message and two buttons. "Exit" and the close button reject the
 * dialog. "Download Update" opens the download page through a replaceable opener and leaves the
 * dialog open.
 */
#include "VersionUpdateModal.h"

#include "BuildConfig.h"
#include "Components/AppFonts.h"
#include "Components/Glyphs.h"
#include "Components/Styles.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A single process-wide opener; while it is empty, launchDownloadUrl falls back to
// QDesktopServices.
std::function<bool(const QUrl&)>& urlOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
} // namespace

void VersionUpdateModal::setUrlOpener(std::function<bool(const QUrl&)> opener) {
    urlOpener() = std::move(opener);
}

// Only the latest version is cut to TextUtils::shortTextChars; the current version is inserted as
// given.
QString VersionUpdateModal::messageText(const QString& current, const QString& latest) {
    return QStringLiteral(
               "Your version (%1) is outdated. Please update to version %2 to continue using the app.")
        .arg(current, TextUtils::bounded(latest, TextUtils::shortTextChars));
}

VersionUpdateModal::VersionUpdateModal(QString currentVersion, QString latestVersion, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), m_currentVersion(std::move(currentVersion)),
      m_latestVersion(std::move(latestVersion)), m_card(new QWidget(this)) {
    setObjectName(QStringLiteral("VersionUpdateModal"));
    setModal(true);
    // The translucent background lets paintEvent's dark fill show the window beneath instead of an
    // opaque dialog surface.
    setAttribute(Qt::WA_TranslucentBackground);
    m_card->setObjectName(QStringLiteral("updateCard"));
    m_card->setFixedSize(600, 400);
    // The rules select their widgets by object name, so the white rounded background and the
    // accent header do not spread to the labels and buttons inside the card.
    m_card->setStyleSheet(
        QStringLiteral("QWidget#updateCard { background: white; border-radius: 12px; }"
                       "QWidget#updateHeader { background: %1; border-top-left-radius: 12px;"
                       " border-top-right-radius: 12px; }"
                       "QLabel { color: #222227; }")
            .arg(QColor(Styles::accent).name()));

    auto* header = new QWidget(m_card);
    header->setObjectName(QStringLiteral("updateHeader"));
    header->setFixedHeight(52);
    m_title = new QLabel(QStringLiteral("Update Required"), header);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    m_title->setFont(AppFonts::outfit(20, QFont::DemiBold));
    m_close = new QToolButton(header);
    m_close->setIcon(Glyphs::icon(Glyphs::Glyph::Close, Qt::white));
    m_close->setIconSize(QSize(22, 22));
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus); // a pointer's tap: no unseen focus for Space to act on
    m_close->setToolTip(QStringLiteral("Exit Application"));
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 0, 12, 0);
    headerRow->addWidget(m_title);
    headerRow->addStretch(1);
    headerRow->addWidget(m_close);

    auto* icon = new QLabel(m_card);
    icon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::SystemUpdate, QColor(0xFF2196F3), 64));
    icon->setAlignment(Qt::AlignCenter);
    m_heading = new QLabel(QStringLiteral("New Version Available"), m_card);
    m_heading->setFont(AppFonts::outfit(22, QFont::DemiBold));
    m_heading->setAlignment(Qt::AlignCenter);
    m_message = new QLabel(messageText(m_currentVersion, m_latestVersion), m_card);
    // Plain text, so whatever version string is passed in is never read as rich-text markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setFont(AppFonts::outfit(15));

    m_download = new QPushButton(QStringLiteral("Download Update"), m_card);
    m_download->setCursor(Qt::PointingHandCursor);
    m_download->setStyleSheet(QStringLiteral("QPushButton { background: #2196F3; color: white; border: none;"
                                             " border-radius: 8px; padding: 10px 22px; }"));
    connect(m_download, &QPushButton::clicked, this, &VersionUpdateModal::launchDownloadUrl);
    m_exit = new QPushButton(QStringLiteral("Exit"), m_card);
    m_exit->setCursor(Qt::PointingHandCursor);
    m_exit->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: #E53935;"
                       " border: 2px solid #E53935; border-radius: 8px; padding: 8px 22px; }"));
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_download);
    buttons->addSpacing(16);
    buttons->addWidget(m_exit);
    buttons->addStretch(1);

    auto* body = new QVBoxLayout();
    body->setContentsMargins(32, 16, 32, 24);
    // The two equal stretches centre the content vertically in the card below the header.
    body->addStretch(1);
    body->addWidget(icon);
    body->addSpacing(8);
    body->addWidget(m_heading);
    body->addSpacing(8);
    body->addWidget(m_message);
    body->addSpacing(20);
    body->addLayout(buttons);
    body->addStretch(1);

    auto* cardColumn = new QVBoxLayout(m_card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    cardColumn->addWidget(header);
    cardColumn->addLayout(body, 1);
}

void VersionUpdateModal::launchDownloadUrl() {
    const QUrl url(QString::fromUtf8(BuildConfig::downloadPageUrl));
    // A set opener decides the result on its own; a false return from it is logged just like a
    // failure of the system browser.
    const bool opened = urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        qCDebug(lcShell).noquote() << "Could not launch" << url.toString();
}

void VersionUpdateModal::showEvent(QShowEvent* event) {
    // The barrier covers the window the dialog stands over.
    if (QWidget* over = parentWidget() ? parentWidget()->window() : nullptr)
        setGeometry(QRect(over->mapToGlobal(QPoint(0, 0)), over->size()));
    QDialog::showEvent(event);
}

void VersionUpdateModal::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Keeps the card centred: in a 1280 × 800 barrier the 600 × 400 card lands at (340, 200).
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
}

void VersionUpdateModal::paintEvent(QPaintEvent*) {
    // Alpha 0x8A is 138 of 255, a black barrier a little over half opaque.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 0x8A));
}
