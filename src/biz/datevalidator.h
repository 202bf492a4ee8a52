#pragma once

#include <QValidator>

namespace Kx::Qiv3::UI {

// Whether a typed date (day, month and year separated by "/", ordered by
// the date format) is a date: Acceptable or Invalid, never Intermediate.
// A day or month out of range is corrected in the text, which still counts
// as Invalid so that the user sees the correction before it is taken.
class DateValidator : public QValidator
{
    Q_OBJECT

public:
    explicit DateValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};

} // namespace Kx::Qiv3::UI
