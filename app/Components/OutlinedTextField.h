#pragma once

#include "FieldOptions.h"
#include "SizedWidget.h"

class QLabel;
class QLineEdit;

// An outlined text-entry field with word suggestions and auto-correction off and its validation
// message (at most two lines) under it. Validation runs at every change the user makes, or only
// when validate() is called by the form, as the caller chooses.
class OutlinedTextField : public SizedWidget {
    Q_OBJECT
public:
    OutlinedTextField(FieldOptions options, QWidget* parent = nullptr);

    // The field's text, which callers read and set through it (their text controller).
    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const;
    void setObscure(bool obscure);
    // Runs the validator and shows its message; true when there is none.
    bool validate();
    bool hasError() const { return m_hasError; }
    QString errorText() const;
    QLabel* messageLabel() const { return m_message; }
    const FieldOptions& options() const { return m_options; }

protected:
    // The outline colour while the field shows a message.
    virtual QColor errorBorderColor() const;
    // A message shown is given again in the language the localisation changed to.
    void changeEvent(QEvent* event) override;
    void applyLook(int fontPixelSize, int verticalPadding);

    QWidget* m_box;
    QLineEdit* m_edit;
    QLabel* m_message;

private:
    FieldOptions m_options;
    bool m_hasError = false;
    int m_fontPixelSize = 14;
    int m_verticalPadding = 10;
};
