#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>

// The small line and filled icons of the screens (tabs, arrows, sign-out, close, update, the reader's
// bar, the catalogue's cards and pages), drawn
// in any colour and size.
class Glyphs {
public:
    enum class Glyph {
        Home,
        Book,
        Heart,
        Person,
        ArrowForward,
        ArrowBack,
        Logout,
        Close,
        SystemUpdate,
        Visibility,
        VisibilityOff,
        Note,
        Info,
        ArrowUp,
        ArrowDown,
        Bookmark,
        Speaker,
        Stop,
        Settings,
        MoreVertical,
        Search,
        Menu,
        ChevronLeft,
        ChevronRight,
        Star,
        Download,
        DownloadOff,
        Plus,
        Lightbulb,
        Check,
        Edit,
    };

    static QPixmap pixmap(Glyph glyph, const QColor& color, int size, qreal devicePixelRatio = 1.0);
    static QIcon icon(Glyph glyph, const QColor& color, int size = 48);
    // A five-pointed star with its first point up (the rating stars).
    static QPainterPath starPath(QPointF centre, qreal outer, qreal inner);
};
