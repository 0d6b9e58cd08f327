#pragma once

#include <string>
#include <string_view>

namespace Tessaro {

/// Splits a text, which must outlive the tokenizer, at each of the characters of `delimiters`.
///
/// With a single delimiter, a run of it counts as one unless `Runs::kKept` is given. Either way a leading
/// delimiter gives an empty first token, a trailing one gives no last token, and an empty text gives one empty
/// token.
class VStringTokenizer {
public:
    enum class Runs { kSkipped, kKept };

    VStringTokenizer(std::u16string_view source, std::u16string_view delimiters, size_t start = 0,
                     Runs runs = Runs::kSkipped);

    bool HasMore() const { return mPosition != std::u16string_view::npos; }

    /// Empty once there are no more.
    std::u16string Next();

private:
    std::u16string_view mSource;
    std::u16string mDelimiters;
    size_t mPosition;
    bool mSkipsRuns;
};

} // namespace Tessaro
