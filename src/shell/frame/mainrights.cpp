/*
 * Lists the right column that enables each governed component; components not listed, such as the
 * pop-up items, are never switched by rights.
 */
#include "shell/frame/mainrights.h"

namespace MainRights {

const QList<ItemRight>& table() {
    // Each tool button carries the same column as the menu item it presses: RzToolButton4 and N17
    // both use 15, and RzToolButton8 and N20 both use 17. This keeps a button and its item enabled
    // or disabled together.
    static const QList<ItemRight> rights = {
        {"N2", 2},
        {"N7", 3},
        {"N13", 1},
        {"N5", 27},
        {"N34", 28},
        {"N3", 4},
        {"N36", 34},
        {"N14", 10},
        {"N30", 9},
        {"N15", 11},
        {"N10", 12},
        {"N32", 14},
        {"N81", 13},
        {"N17", 15},
        {"N74", 7},
        {"N18", 16},
        {"N37", 5},
        {"N45", 23},
        {"N51", 32},
        {"N50", 31},
        {"N21", 18},
        {"N52", 33},
        {"N20", 17},
        {"N22", 19},
        {"N29", 20},
        {"N23", 21},
        {"N27", 25},
        {"N28", 26},
        {"N35", 29},
        {"N24", 22},
        {"N53", 24},
        {"N83", 30},
        {"RzToolButton4", 15},
        {"RzToolButton7", 7},
        {"RzToolButton5", 16},
        {"RzToolButton6", 10},
        {"RzToolButton10", 31},
        {"RzToolButton8", 17},
    };
    return rights;
}

}  // namespace MainRights
