#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

class Connection;
struct Context;
class Tx;

// The points parameters as the dialog shows them: the spending that earns one point,
// the introducer's reward, and the rounding rule (1 = two decimals, 2 = whole points).
struct PointsParameterValues {
    QString ratio;
    QString reward;
    int rule = 1;
};

// 会员参数, the one row of points parameters, read and rewritten whole.
class PointsParameters {
  public:
    static const QString kRatioField;   // "Edit1"
    static const QString kRewardField;  // "Edit2"

    explicit PointsParameters(Context& context) : context_(context) {}

    PointsParameterValues load() const;
    // What a save came to, and the values as the dialog shows them: trimmed, an empty
    // ratio as "0".
    struct Result {
        Outcome outcome;
        PointsParameterValues values;
    };

    // Trims the texts, checks them as numbers, replaces the table's rows by one and
    // says so.
    Result save(const PointsParameterValues& values);

    // The points a new member's introducer earns (贡献积分), as stored now; an empty
    // value or no row counts as 0.
    static double introducerReward(Connection& db);

  private:
    friend class CommandRunner;

    struct Plan {
        double ratio = 0;
        double reward = 0;
        int rule = 1;
    };

    std::variant<Plan, Outcome> prepare(const PointsParameterValues& values) const;
    void apply(Tx& tx, Plan& plan) const;
    void finish(const Plan& plan) const;

    Context& context_;
};
