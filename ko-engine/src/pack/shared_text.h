// Immutable texts whose copies share one buffer.
//
// A capability's constant texts (its name, method, assumptions, the meanings
// of its outputs) go into every result computed for it. Shared, a copy costs a
// reference count instead of an allocation and a copy of the bytes, and a
// result keeps its texts even when it outlives the pack it came from. Nothing
// changes a shared text in place: assigning gives the holder another text, and
// copies made before keep the old one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ko::pack {

class SharedText {
  public:
    SharedText() = default;  // the empty text
    SharedText(std::string text)
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}
    explicit SharedText(std::string_view text) : SharedText(std::string(text)) {}

    [[nodiscard]] const std::string& str() const { return text_ ? *text_ : empty_text(); }
    // Reads as the text it is wherever a std::string is taken.
    operator const std::string&() const { return str(); }
    [[nodiscard]] std::string_view view() const { return str(); }
    [[nodiscard]] bool empty() const { return !text_; }
    [[nodiscard]] std::size_t size() const { return str().size(); }

    friend bool operator==(const SharedText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
        return out << text.str();
    }

  private:
    static const std::string& empty_text() {
        static const std::string none;
        return none;
    }

    std::shared_ptr<const std::string> text_;  // null for the empty text
};

// A list of texts shared as one: copies share the list and its texts.
class SharedTextList {
  public:
    using const_iterator = std::vector<std::string>::const_iterator;

    SharedTextList() = default;  // the empty list
    SharedTextList(std::vector<std::string> texts)
        : texts_(texts.empty()
                     ? nullptr
                     : std::make_shared<const std::vector<std::string>>(std::move(texts))) {}
    SharedTextList(std::initializer_list<std::string> texts)
        : SharedTextList(std::vector<std::string>(texts)) {}

    [[nodiscard]] const std::vector<std::string>& list() const {
        return texts_ ? *texts_ : empty_list();
    }
    operator const std::vector<std::string>&() const { return list(); }
    [[nodiscard]] bool empty() const { return !texts_; }
    [[nodiscard]] std::size_t size() const { return list().size(); }
    [[nodiscard]] const std::string& operator[](std::size_t i) const { return list()[i]; }
    [[nodiscard]] const_iterator begin() const { return list().begin(); }
    [[nodiscard]] const_iterator end() const { return list().end(); }

    friend bool operator==(const SharedTextList& a, const std::vector<std::string>& b) {
        return a.list() == b;
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedTextList& texts) {
        out << '[';
        for (std::size_t i = 0; i < texts.size(); ++i)
            out << (i ? ", " : "") << texts[i];
        return out << ']';
    }

  private:
    static const std::vector<std::string>& empty_list() {
        static const std::vector<std::string> none;
        return none;
    }

    std::shared_ptr<const std::vector<std::string>> texts_;  // null for the empty list
};

}  // namespace ko::pack
