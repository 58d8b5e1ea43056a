// CellText: a cell's text as a grid row holds it, without a copy. A row whose characters all fit
// in one byte keeps its texts in Latin-1, any other row in UTF-16; either way the text is the same
// sequence of UTF-16 code units, and compares, hashes and sorts as that sequence.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstring>

namespace brantolo::grid {

class CellText final {
public:
    constexpr CellText() = default;
    CellText(QStringView text) : data_(text.utf16()), size_(text.size()), latin1_(false) {}      // NOLINT
    CellText(QLatin1StringView text) : data_(text.data()), size_(text.size()), latin1_(true) {}  // NOLINT
    CellText(const QString& text) : CellText(QStringView(text)) {}                               // NOLINT

    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    bool isLatin1() const { return latin1_; }
    // The code unit at i (0 <= i < size()).
    char16_t at(qsizetype i) const {
        return latin1_ ? char16_t(static_cast<const unsigned char*>(data_)[i])
                       : static_cast<const char16_t*>(data_)[i];
    }
    // The text as its row holds it: latin1() only when isLatin1(), utf16() only when not.
    QLatin1StringView latin1() const {
        Q_ASSERT(latin1_);
        return {static_cast<const char*>(data_), size_};
    }
    QStringView utf16() const {
        Q_ASSERT(!latin1_);
        return {static_cast<const char16_t*>(data_), size_};
    }

    // Calls f with a QLatin1StringView or a QStringView of the text.
    template <typename F>
    decltype(auto) visit(F&& f) const {
        return latin1_ ? f(latin1()) : f(utf16());
    }
    QString toString() const {
        return visit([](auto text) { return text.toString(); });
    }
    void appendTo(QString& out) const {
        visit([&out](auto text) { out.append(text); });
    }

    friend bool operator==(CellText a, CellText b) {
        if (a.size_ != b.size_) return false;
        if (a.latin1_ == b.latin1_)
            return a.size_ == 0 ||
                   std::memcmp(a.data_, b.data_, std::size_t(a.size_) * (a.latin1_ ? 1 : 2)) == 0;
        for (qsizetype i = 0; i < a.size_; ++i)
            if (a.at(i) != b.at(i)) return false;
        return true;
    }
    friend bool operator!=(CellText a, CellText b) { return !(a == b); }

private:
    const void* data_ = nullptr;
    qsizetype size_ = 0;
    bool latin1_ = false;
};

// The text as UTF-16 code units, for code that reads a QStringView: the row's own texts when it
// holds UTF-16, else a widened copy in this buffer, valid until the next call.
class Utf16Widener final {
public:
    QStringView operator()(CellText text) {
        if (!text.isLatin1()) return text.utf16();
        buffer_.resize(text.size());
        const auto* from = reinterpret_cast<const unsigned char*>(text.latin1().data());
        for (qsizetype i = 0; i < text.size(); ++i) buffer_[i] = from[i];
        return {buffer_.constData(), buffer_.size()};
    }

private:
    QVarLengthArray<char16_t, 128> buffer_;
};

}  // namespace brantolo::grid
