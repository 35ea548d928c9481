// The rules loaded tables must meet before the game may run on them: core
// tables not empty, references that resolve, and numbers the code loops,
// divides or allocates by kept in range. The game runs them at start-up and
// stops with the first fault; the content checker runs the same ones among
// its own. Reads the loaded tables only; never changes them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/Table.h"

// One line per fault: "<file>: <row>: <fault>".
class Faults {
public:
    void Add(std::string_view file, std::string_view where, const std::string& what);
    template <class T>
    void Row(std::size_t index, const std::string& what) {
        Add(T::Path(), T::RowName(index), what);
    }
    template <class T>
    void Table(const std::string& what) {
        Add(T::Path(), "", what);
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Empty() const { return lines_.empty(); }

private:
    std::vector<std::string> lines_;
};

namespace TableRules {
// Adds every fault of the safety rules.
void CheckSafety(Faults& faults);
// Empty when the tables are safe to run on, else the first fault and how
// many more there are, for one line at start-up.
std::string FirstFault();
}  // namespace TableRules
