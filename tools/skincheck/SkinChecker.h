#pragma once
// TSkinChecker: reads a skin folder with the program's own skin reader and reports everything a skin author would
// want to know: XML errors, names the reader ignores, values it replaces by defaults, colours that make it drop a
// file, images that are missing, damaged, too large or of the wrong kind, state rectangles outside their image,
// InheritFrom that names no item or goes round in a circle, items that lose to an earlier item of their name, and
// parts the skinned forms, scroll bars and other controls need but the skin lacks. Each finding has a place.

#include <string>
#include <vector>

namespace lx::skincheck {

struct TSkinFinding {
    // The file as the platform names it, with its line and column (1-based; 0 when the whole file is meant).
    std::u16string File;
    int Line = 0;
    int Column = 0;
    std::u16string Message;
};

// The parts an item of a name needs: numbers, what each draws, and whether it has to have a state to draw (the
// system-menu icon draws the form's icon without one).
struct TRequiredPart {
    int Id;
    std::u16string Role;
    bool NeedsState = true;
};
struct TRequiredItem {
    std::u16string Name;
    std::vector<TRequiredPart> Parts;
};

// The items the library's controls draw from, by their default names: the skinned form's "SkinForm" (also
// needed, through inheritance, by every item that inherits from it), the scroll bars' "ScrollBar" and their
// size grip's "SizeGrid".
std::vector<TRequiredItem> StandardRequiredItems();

class TSkinChecker {
public:
    explicit TSkinChecker(std::vector<TRequiredItem> required = StandardRequiredItems())
        : required_(std::move(required)) {}

    // Checks the skin in `folder`: Controls.xml first, as the engine loads it, then every other .xml file of the
    // folder by name. The findings come in file order, then by line and column.
    std::vector<TSkinFinding> Check(const std::u16string& folder) const;

private:
    std::vector<TRequiredItem> required_;
};

// "file:line:column: message" (the line and column left out when 0).
std::u16string FormatFinding(const TSkinFinding& finding);

}  // namespace lx::skincheck
