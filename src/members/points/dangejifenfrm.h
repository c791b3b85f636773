#pragma once

#include "members/points/pointscardform.h"

// The gift of points to one member.
class Tdangejifen : public PointsCardForm {
    Q_OBJECT
  public:
    explicit Tdangejifen(Context& context, QWidget* parent = nullptr)
        : PointsCardForm(context, PointsGift::Kind::Gift, parent) {
        setObjectName(QStringLiteral("dangejifen"));
    }
};
