#pragma once
// The benchmark's input documents, made once.

#include <string>
#include <vector>

namespace bench {

struct Input {
    std::string name;
    std::string bytes;
};

// The shared MIME database (UTF-8), the same as UTF-16 LE with a mark, a language file repeated to over 1 MB, and
// a generated attribute-heavy file.
const std::vector<Input>& Inputs();

}  // namespace bench
