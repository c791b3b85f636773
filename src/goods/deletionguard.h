#pragma once

#include <QString>
#include <optional>

#include "shell/common/outcome.h"

struct Context;

// The guard in front of a goods deletion that cannot be undone: only the administrator
// may delete, and only after answering 确定 to three questions naming what goes.
namespace DeletionGuard {

// How the form words it: a history record (sale or intake) asks "确实删除…" and names
// the delete right; the goods' stock asks "确实要删除…" and names the right in general.
enum class Kind { HistoryRecord, Stock };

// Nothing when the deletion may go on; otherwise the stop: refused with the
// administrator-only text, or cancelled at a question.
// `subject` is what the questions name, as in "该条商品销售历史记录".
std::optional<Outcome> check(Context& context, Kind kind, const QString& subject);

// The two halves of check, for a deletion that has a refusal of its own between them:
// the administrator-only refusal, then the three questions.
std::optional<Outcome> refuseOthers(Context& context, Kind kind);
std::optional<Outcome> ask(Context& context, Kind kind, const QString& subject);

}  // namespace DeletionGuard
