#pragma once

#include "Components/SizedWidget.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>

#include <qcoro/qcorotask.h>

class CardGrid;
class CustomProgressIndicator;
class CustomReadingListButton;
class CustomTextFieldDesktop;
class DownloadItemProvider;
class QDialog;
class QLabel;
class QLineEdit;
class QStackedWidget;
class ReadingListProvider;

// The create dialog of a reading list: a name and one book chosen from the user's bookshelf.
// "Save" checks the name and the choice, creates the list and closes the dialog.
class ReadingListDesktopAlertBox : public SizedWidget {
    Q_OBJECT
public:
    explicit ReadingListDesktopAlertBox(QWidget* parent = nullptr);

    // Opens a dialog that first reloads the bookshelf (a spinner meanwhile; "Something went wrong"
    // when that fails), then shows the create dialog that makeBox builds (this one by default).
    // Answers the dialog.
    static QDialog* openAfterBookshelfReload(QWidget* context,
                                             std::function<QWidget*(QWidget* parent)> makeBox = {});

    QLineEdit* nameField() const;
    CardGrid* grid() const { return m_grid; }
    QLabel* noBooksLabel() const { return m_noBooks; }
    // The positions chosen in the bookshelf list (at most one) and their item ids.
    const QList<int>& selectedPositions() const { return m_positions; }
    const QList<std::int64_t>& selectedIds() const { return m_ids; }
    // A tap on a bookshelf cell: chooses it, or lets it go when it is chosen.
    void tapCell(int position);
    // "Save": the first failed check as a toast, else the list is created and the dialog closes.
    QCoro::Task<> save();

protected:
    // The compact dialog's grid and cells.
    struct GridLook {
        int columns = 3;
        int rowGap = 30;
        int columnGap = 0;
        qreal aspectRatio = 10.0 / 7.0;
    };
    ReadingListDesktopAlertBox(GridLook look, QWidget* parent);
    // The card of bookshelf entry i (the cell around it takes the taps).
    virtual QWidget* makeCard(int index, QWidget* cell);
    void rebuild();

    void windowResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markSelection();
    // What the cell of bookshelf entry i shows.
    QStringList entryKey(int i) const;

    QPointer<ReadingListProvider> m_lists;
    QPointer<DownloadItemProvider> m_shelf;
    QLabel* m_heading;
    QLabel* m_closeIcon;
    CustomTextFieldDesktop* m_name;
    QLabel* m_resources;
    QLabel* m_noBooks;
    CardGrid* m_grid;
    QStackedWidget* m_saveSlot;
    CustomReadingListButton* m_save;
    CustomProgressIndicator* m_spinner;
    QList<int> m_positions;
    QList<std::int64_t> m_ids;
    QList<QWidget*> m_cells;
    QList<QStringList> m_keys; // of the cells shown
};
