#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The receiving desk's line rows as the grid shows them: 1000 rows of 16 text cells,
// row 0 being the grid's first line row (line number 1). Column 0 holds the line
// number; a row is empty when columns 1 to 9 are blank after trimming. Beside the
// cells each row remembers the tag its addition reserved, so that deleting it undoes
// only that reservation.
class ReceivingLines {
  public:
    static constexpr int kRows = 1000;
    static constexpr int kColumns = 16;

    enum Column {
        Number = 0,
        Service = 1,
        Item = 2,
        Colour = 3,
        Brand = 4,
        ListPrice = 5,  // 折前价
        Discount = 6,
        UnitPrice = 7,  // 折后价
        Quantity = 8,
        Total = 9,  // after the price method; read-only in the grid
        Remarks = 10,
        Accessories = 11,
        Tag = 12,
        Salesperson = 13,
        Photo = 14,  // photo id; the column is hidden
        Points = 15,
    };

    // The titles of the grid's title row, columns 0 … 15.
    static QStringList titles();

    ReceivingLines();

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Empties columns 1 to 15 of every row and numbers the rows 1 to 1000.
    void clear();

    bool isEmpty(int row) const;
    // The first empty row, or -1 when all 1000 hold a line.
    int firstEmptyRow() const;
    // How many rows from the top hold a line, up to the last one that does.
    int usedRows() const;

    // Removes a row; the rows below move up, an empty row is appended and column 0
    // numbered again from 1.
    void removeRow(int row);

    // The tag a row's addition reserved (empty: it reserved none).
    QString reservedTag(int row) const;
    void setReservedTag(int row, const QString& tag);

  private:
    struct Row {
        std::array<QString, kColumns> cells;
        QString reservedTag;
    };
    void renumber();

    std::vector<Row> rows_;
};
