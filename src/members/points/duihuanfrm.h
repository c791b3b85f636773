#pragma once

#include "members/points/pointscardform.h"

// The redemption of a member's points, at most those held.
class Tduihuan : public PointsCardForm {
    Q_OBJECT
  public:
    explicit Tduihuan(Context& context, QWidget* parent = nullptr)
        : PointsCardForm(context, PointsGift::Kind::Redemption, parent) {
        setObjectName(QStringLiteral("duihuan"));
    }
};
