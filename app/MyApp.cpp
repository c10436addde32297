#include "MyApp.h"

#include "Components/SizedWidget.h"

#include "Providers/Providers.h"
#include "ThemeApp.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent) : QWidget(parent), m_providers(new Providers(this)) {
    m_providers->attach(this);
    SizedWidget::setApplicationWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_themeApp = new ThemeApp(this);
    layout->addWidget(m_themeApp);
    // The engine closes its view before it lets go of it.
    if (parent)
        parent->installEventFilter(this);
}

MyApp::~MyApp() {
    // Screens go before the holders they listen to. Store work asked for since the view closed (or
    // all of it, when the frame goes without its view closing) ends in between: what it resumes
    // finds its screen gone and its holder still there.
    delete m_themeApp;
    m_themeApp = nullptr;
    m_providers->end();
}

bool MyApp::eventFilter(QObject* watched, QEvent* event) {
    // The application's end: the store's work under way ends now, while every screen and holder
    // that it resumes still stands.
    if (watched == parent() && event->type() == QEvent::Close)
        m_providers->end();
    return QWidget::eventFilter(watched, event);
}

void MyApp::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    QTimer::singleShot(0, this, &MyApp::firstFramePainted);
}
