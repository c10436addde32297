#include "BookshelfScreen.h"

BookshelfScreen::BookshelfScreen(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("BookshelfScreen"));
}
