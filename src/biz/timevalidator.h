#pragma once

#include <QValidator>

namespace Kx::Qiv3::UI {

// Whether a typed time ("hh:mm:ss.ffff", mask placeholders allowed) is a
// time: Acceptable or Invalid, never Intermediate. An empty text is
// acceptable (the field is left empty).
class TimeValidator : public QValidator
{
    Q_OBJECT

public:
    explicit TimeValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};

} // namespace Kx::Qiv3::UI
