#pragma once

#include "InfoBody.h"

#include <QStringList>

// The body of the terms-of-use pages: the title and one rich text of an opening, an introduction
// and fourteen sections, in the interface language (the contact block and one paragraph of the
// intellectual-property section stay English). White text in the dark theme, black in the light.
class TermsOfUseComponents : public InfoBody {
    Q_OBJECT
public:
    explicit TermsOfUseComponents(bool compact, QWidget* parent = nullptr);

    struct Section {
        QString heading;
        QStringList paragraphs;
    };
    QString titleText() const;
    QStringList openingParagraphs() const;
    QList<Section> sections() const;

protected:
    QString buildText() const override;
};
