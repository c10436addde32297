#pragma once

#include "InfoBody.h"

// The body of the about pages: the heading "About" and six paragraphs presenting the library and
// its features, in the interface language.
class AboutComponents : public InfoBody {
    Q_OBJECT
public:
    explicit AboutComponents(bool compact, QWidget* parent = nullptr);

    QString headingText() const;
    QStringList paragraphs() const;

protected:
    QString buildText() const override;
};
