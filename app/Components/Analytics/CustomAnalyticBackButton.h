#pragma once

#include "Components/SizedWidget.h"

class CustomKeywordButtonText;
class QLabel;
class TapArea;

// The back row of the compact statistics pages: a back arrow at the left (pops the page) and at
// the right the "Individual Statistic" chip or a label.
class CustomAnalyticBackButton : public SizedWidget {
    Q_OBJECT
public:
    CustomAnalyticBackButton(bool showChip, QString label, QWidget* parent = nullptr);

    CustomKeywordButtonText* chip() const { return m_chip; }
    QLabel* label() const { return m_label; }
    void tapBack();

protected:
    void windowResized() override;

private:
    TapArea* m_back;
    QLabel* m_arrow;
    CustomKeywordButtonText* m_chip = nullptr;
    QLabel* m_label = nullptr;
};
