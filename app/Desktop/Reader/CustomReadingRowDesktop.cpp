/*
 * Hands the shared reading row the desktop progress-bar asset and the 0.30 width fraction; the row
 * does the layout.
 */
#include "CustomReadingRowDesktop.h"

CustomReadingRowDesktop::CustomReadingRowDesktop(QWidget* parent)
    : CustomReadingRow(QStringLiteral("assets/images/ProgressBarDesktop.png"), 0.30, parent) {
    setObjectName(QStringLiteral("CustomReadingRowDesktop"));
}
