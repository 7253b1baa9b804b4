#include "platform/text/Phrases.h"

#include <mecab.h>

#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "platform/text/Utf8.h"

namespace rt::phrases {
namespace {

/// How a word stands in its phrase.
enum class Role {
    Independent,  ///< starts a phrase
    Dependent,    ///< particles, auxiliaries, suffixes, dependent words and most marks: ends the phrase before
    Prefix,       ///< a prefix or an opening bracket: takes the word after it into its phrase
};

struct Word {
    std::size_t start;  ///< characters
    std::size_t end;
    Role role;
    bool noun;  ///< a noun that a noun after it compounds with
    bool doingVerb;  ///< する, できる or a polite one, which make a verb of the noun before (確認する, お試しください)
    bool linking;  ///< て or で, which a helping verb follows
    bool helping;  ///< a verb that helps the one before its て (作っておる, 見てみる)
};

std::string field(std::string_view feature, int index) {
    std::size_t from = 0;
    for (int skipped = 0; skipped < index; ++skipped) {
        from = feature.find(',', from);
        if (from == std::string_view::npos) return "";
        ++from;
    }
    return std::string(feature.substr(from, feature.find(',', from) - from));
}

Word wordOf(const mecab_node_t& node, std::size_t start, std::size_t end) {
    const std::string_view feature = node.feature;
    const std::string kind = field(feature, 0);
    const std::string sub = field(feature, 1);
    Word word{start, end, Role::Independent, false, false, false, false};
    if (kind == "助詞" || kind == "助動詞") {
        word.role = Role::Dependent;
        word.linking = sub == "接続助詞" && (field(feature, 6) == "て" || field(feature, 6) == "で");
    } else if (kind == "記号") {
        word.role = sub == "括弧開" ? Role::Prefix : sub == "アルファベット" ? Role::Independent : Role::Dependent;
        word.noun = sub == "アルファベット";
    } else if (kind == "接頭詞") {
        word.role = Role::Prefix;
    } else if (sub == "接尾" || sub == "非自立" || sub == "特殊") {
        word.role = Role::Dependent;
        word.noun = kind == "名詞" && sub == "接尾";
    } else if (kind == "名詞") {
        word.noun = true;
    } else if (kind == "動詞") {
        const std::string base = field(feature, 6);
        word.doingVerb =
            base == "する" || base == "できる" || base == "くださる" || base == "なさる" || base == "いたす";
        constexpr std::string_view HELPING[] = {"いる", "おる", "ある",   "いく",   "ゆく",   "くる",     "しまう",
                                                "みる", "おく", "もらう", "くれる", "あげる", "いただく", "くださる"};
        word.helping = std::ranges::find(HELPING, base) != std::end(HELPING);
    }
    return word;
}

/// Whether the word starts a phrase of its own after the word before it.
bool startsPhrase(const Word& before, const Word& word) {
    if (before.role == Role::Prefix) return false;
    if (word.role != Role::Independent) return word.role == Role::Prefix && before.role != Role::Prefix;
    // Nouns in a row make one compound, as 店構え, 5時間30分 and 50G.
    if (word.noun && before.noun) return false;
    if (word.doingVerb && before.noun) return false;
    if (word.helping && before.linking) return false;
    return true;
}

class Segmenter {
public:
    std::string load(const std::filesystem::path& dictionary) {
        if (!std::filesystem::exists(dictionary / "sys.dic")) {
            return "the dictionary of Japanese words " + dictionary.string() +
                   " is missing (install the package mecab-ipadic-utf8)";
        }
        if (tagger_) return "";
        // No configuration file: the game names its dictionary itself.
        const std::string arguments = "-r /dev/null -d " + dictionary.string();
        tagger_.reset(mecab_new2(arguments.c_str()));
        if (!tagger_) return "the dictionary of Japanese words " + dictionary.string() + " cannot be read";
        return "";
    }

    const std::vector<bool>& starts(std::u32string_view text) {
        const auto kept = known_.find(std::u32string(text));
        if (kept != known_.end()) return kept->second;
        if (!tagger_) {
            if (const std::string fault = load(DICTIONARY); !fault.empty()) throw std::runtime_error(fault);
        }
        // Texts that change all the time, as a clock, would otherwise keep every one of their forms.
        if (known_.size() >= MAX_KEPT) known_.clear();
        return known_.emplace(std::u32string(text), segment(text)).first->second;
    }

    void keepWhole(const std::vector<std::string>& terms) {
        terms_.clear();
        for (const std::string& term : terms) {
            if (std::u32string decoded = utf8::decode(term); decoded.size() > 1) terms_.push_back(std::move(decoded));
        }
        known_.clear();
    }

private:
    static constexpr std::size_t MAX_KEPT = 4096;

    std::vector<bool> segment(std::u32string_view text) {
        std::vector<bool> starts(text.size(), true);
        for (std::size_t from = 0; from < text.size();) {
            std::size_t to = from;
            while (to < text.size() && text[to] != U'\n' && text[to] != U'\r') ++to;
            segmentLine(text.substr(from, to - from), from, starts);
            from = to + 1;
        }
        for (const std::u32string& term : terms_) {
            for (std::size_t at = text.find(term); at != std::u32string_view::npos; at = text.find(term, at + 1)) {
                for (std::size_t inside = at + 1; inside < at + term.size(); ++inside) starts[inside] = false;
            }
        }
        return starts;
    }

    void segmentLine(std::u32string_view line, std::size_t offset, std::vector<bool>& starts) {
        if (line.empty()) return;
        // The tagger speaks UTF-8: each byte knows its character.
        std::string bytes;
        std::vector<std::size_t> characterAt;
        for (std::size_t at = 0; at < line.size(); ++at) {
            const std::string encoded = utf8::encode(line[at]);
            bytes += encoded;
            characterAt.insert(characterAt.end(), encoded.size(), at);
        }
        characterAt.push_back(line.size());

        std::vector<Word> words;
        for (const mecab_node_t* node = mecab_sparse_tonode2(tagger_.get(), bytes.data(), bytes.size()); node;
             node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE || node->length == 0) continue;
            const auto first = static_cast<std::size_t>(node->surface - bytes.data());
            words.push_back(wordOf(*node, characterAt[first], characterAt[first + node->length]));
        }
        for (const Word& word : words) {
            for (std::size_t inside = word.start + 1; inside < word.end; ++inside) starts[offset + inside] = false;
        }
        for (std::size_t at = 1; at < words.size(); ++at) {
            // A gap between two words is a space, where a line may break.
            if (words[at - 1].end == words[at].start && !startsPhrase(words[at - 1], words[at])) {
                starts[offset + words[at].start] = false;
            }
        }
    }

    std::unique_ptr<mecab_t, decltype(&mecab_destroy)> tagger_{nullptr, &mecab_destroy};
    std::unordered_map<std::u32string, std::vector<bool>> known_;
    std::vector<std::u32string> terms_;
};

Segmenter& segmenter() {
    static Segmenter shared;
    return shared;
}

}  // namespace

std::string load(const std::filesystem::path& dictionary) {
    return segmenter().load(dictionary);
}

const std::vector<bool>& starts(std::u32string_view text) {
    return segmenter().starts(text);
}

void keepWhole(const std::vector<std::string>& terms) {
    segmenter().keepWhole(terms);
}

}  // namespace rt::phrases
