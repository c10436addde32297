// The baseline of the start-up benchmark: a plain Qt Widgets window of the main window's size
// that reports its first paint on standard error and quits.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x22, 0x22, 0x27));
        if (painted_)
            return;
        painted_ = true;
        // Reported once the window has been painted and flushed, as the bundle reports it.
        QTimer::singleShot(0, qApp, [] {
            std::fputs("first frame\n", stderr);
            std::fflush(stderr);
            QCoreApplication::quit();
        });
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    FirstPaintWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(1280, 720);
    window.show();
    return QApplication::exec();
}
