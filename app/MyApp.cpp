#include "MyApp.h"

#include "Components/SizedWidget.h"

#include "Providers/Providers.h"
#include "ThemeApp.h"

#include <QTimer>
#include <QVBoxLayout>

MyApp::MyApp(QWidget* parent) : QWidget(parent), m_providers(new Providers(this)) {
    m_providers->attach(this);
    SizedWidget::setApplicationWindow(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_themeApp = new ThemeApp(this);
    layout->addWidget(m_themeApp);
}

MyApp::~MyApp() {
    // Screens go before the holders they listen to.
    delete m_themeApp;
    m_themeApp = nullptr;
}

void MyApp::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    QTimer::singleShot(0, this, &MyApp::firstFramePainted);
}
