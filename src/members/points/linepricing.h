#pragma once

#include <QString>
#include <optional>

#include "platform/ini/settingkey.h"

class Connection;
class ProgramSettings;

// The program's one rule for a line's money and points: the price method applied to a
// line total, the points a line total earns under 会员参数, and the half-up rounding
// to two decimals those points use. The receiving desk, the goods sale and the points
// forms all call it with their own values; it reads no form.
class LinePricing {
  public:
    static const SettingKey kPriceMethod;  // 价格方式: "正常", "削去" or "四舍五入"
    static const QString kTruncate;        // 削去
    static const QString kRound;           // 四舍五入
    static const QString kNormal;          // 正常

    // The points parameters: the first row of 会员参数, if any.
    struct PointsRule {
        bool present = false;
        int method = 0;    // 方式: 1 rounds half up to two decimals, else whole points
        double ratio = 0;  // 积分比例: amount per point; 0 gives no points
        static PointsRule load(Connection& db);
    };

    // The price method read afresh, as every line addition and cell edit does.
    static QString priceMethod(const ProgramSettings& settings);
    // "削去" truncates toward zero, "四舍五入" rounds to a whole number (halves up for
    // totals that are not negative), anything else keeps the total. The method acts on
    // the total as its cell shows it, the text of at most 15 significant digits: a
    // product such as 5.1 x 50 whose double lies just below 255 is 255, not 254.
    static double applyPriceMethod(double total, const QString& method);
    // A line's total: the unit price after discount times the quantity, then the price
    // method. The one rule of the line addition and of a cell edit.
    static double lineTotal(double unitPrice, double quantity, const QString& method);

    // The points text of a line total text: nothing when the amount is blank or is
    // not a number (the caller keeps what it showed), "0" without a rule or with a
    // ratio of 0.
    static std::optional<QString> computeLinePoints(Connection& db, const QString& amountText);
    static QString points(double amount, const PointsRule& rule);

    // Half up to two decimals, decided on the digits of the value written with 15
    // significant digits (2.675 gives 2.68 though its double lies below); a negative
    // value rounds its magnitude and keeps its sign.
    static double roundHalfUp2(double value);

    // The value written with at most 15 significant digits and no exponent, trailing
    // zeros dropped: the text the points and discount rules read digits from.
    static QString fifteenDigits(double value);
};
