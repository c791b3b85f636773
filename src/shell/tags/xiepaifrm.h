#pragma once

#include <QDialog>
#include <optional>

#include "shell/tags/tagrow.h"

class FooterGrid;
struct Context;

// The tag pool window: the list of tags and the batch creation, rename, reset and
// delete commands. One instance lives for the whole run and reads the list again on
// every show.
class Txiepai : public QDialog {
    Q_OBJECT
  public:
    explicit Txiepai(Context& context, QWidget* parent = nullptr);

    // Reads the list again and updates the count below it.
    void reloadList();
    FooterGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void addTags();
    void renameTag();
    void resetTag();
    void deleteSelected();
    void deleteAll();
    std::optional<TagRow> selectedTag() const;

    Context& context_;
    FooterGrid* grid_;
};
