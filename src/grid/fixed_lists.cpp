/*
 * Supplies the texts of the window's lists, built anew on each call, so a caller may change its
 * copy. Position carries meaning in the column and specialty lists: moving or inserting an entry
 * shifts what every later index stands for.
 */
#include "grid/fixed_lists.h"

namespace brantolo::grid {

std::optional<QStringList> GetArray(int opArrayType) {
    switch (opArrayType) {
        case OperatorList:
            return QStringList{">", ">>", "=", "<<", "<", "!=", "LIKE", "!LIKE"};
        case AggregateList:
            return QStringList{"COUNT", "SUM", "MIN", "MAX", "AVG", "MATRIX"};
        case ColumnCatalogue:
            // The order must match ColumnWeights: Name at index 2 takes the weight 5 there.
            // BuildPlayerColumns finds the starting columns by exact caption, so one renamed only
            // here would start hidden.
            return QStringList{"Pos",
                               "ID",
                               "Name",
                               "Team",
                               "Country",
                               "Age",
                               "TSI",
                               "Salary",
                               "Form",
                               "Experience",
                               "Leadership",
                               "Agreeability",
                               "Aggressiveness",
                               "Honesty",
                               "Goals",
                               "Specialty",
                               "TransferListed",
                               "Cards",
                               "Injury",
                               "TSI/Salary",
                               "TSI-XP"};
        default:
            return std::nullopt;
    }
}

// Valid indexes are 0 to 6, with 0 giving "-" and 2 giving "Quick"; the list itself does not check
// the number.
QStringList SpecialtyNames() {
    return {"-", "Technical", "Quick", "Powerful", "Unpredictable", "Head", "X-Regainer"};
}

QStringList FilterColumnEntries() {
    // Entry i stands for catalogue index i - 1, because the empty entry comes first. Pair them by
    // position, not by text: entry 16, "Speciality", is "Specialty" at catalogue index 15.
    return {
        "",        "Pos",    "ID",         "Name",           "Team",       "Country",      "Age",
        "TSI",     "Salary", "Form",       "Experience",     "Leadership", "Agreeability", "Aggressiveness",
        "Honesty", "Goals",  "Speciality", "Transferlisted", "Cards",      "Injury",       "TSI/Salary"};
}

QStringList FilterColumn2Entries() {
    // Same positions as FilterColumnEntries, but some spellings differ, so a text from one list
    // may not be found in the other.
    return {"",        "Pos",    "ID",        "Name",           "Team",       "Country",      "Age",
            "TSI",     "Salary", "Form",      "Experience",     "Leadership", "Agreeability", "Aggresiveness",
            "Honesty", "Goals",  "Specialty", "Transferlisted", "Cards",      "Injury",       "TSI/Salary"};
}

}  // namespace brantolo::grid
