#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// The update dialog: a 600 × 400 card in the middle of the window above a barrier that a click
// does not dismiss. "Download Update" opens the download page (the dialog stays); "Exit" and the
// close cross close the dialog. Neither ends the application.
class VersionUpdateModal : public QDialog {
    Q_OBJECT
public:
    VersionUpdateModal(QString currentVersion, QString latestVersion, QWidget* parent = nullptr);

    QString currentVersion() const { return m_currentVersion; }
    QString latestVersion() const { return m_latestVersion; }
    static QString messageText(const QString& current, const QString& latest);

    QWidget* card() const { return m_card; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* headingLabel() const { return m_heading; }
    QLabel* message() const { return m_message; }
    QPushButton* downloadButton() const { return m_download; }
    QPushButton* exitButton() const { return m_exit; }
    QToolButton* closeButton() const { return m_close; }

    // Opens the download page in the system browser; writes "Could not launch <address>" when the
    // platform cannot open it.
    void launchDownloadUrl();
    // Replaces how an address is opened (tests); an empty function restores the system browser.
    static void setUrlOpener(std::function<bool(const QUrl&)> opener);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_currentVersion;
    QString m_latestVersion;
    QWidget* m_card;
    QLabel* m_title;
    QLabel* m_heading;
    QLabel* m_message;
    QPushButton* m_download;
    QPushButton* m_exit;
    QToolButton* m_close;
};
