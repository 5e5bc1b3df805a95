#pragma once
// The known name closest to a misspelt one, for "did you mean" hints.

#include <span>
#include <string_view>

namespace lx::skincheck {

// The known name nearest to `name` by edit distance (letter case ignored), when it is near enough to be a likely
// misspelling (at most a third of the name's letters, and at least one, differ); empty otherwise.
std::u16string_view NearestName(std::u16string_view name, std::span<const std::u16string_view> known);

}  // namespace lx::skincheck
