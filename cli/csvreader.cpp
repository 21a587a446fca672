// The CSV reader: one byte at a time through a small state machine, so that
// a record is never held beyond its bound and a line never needs to end.
#include "csvreader.h"

#include <algorithm>

namespace tarnwell::cli {

CsvReader::CsvReader(std::streambuf &in, std::size_t bound)
    : in_(in), bound_(bound), tooLong_("record longer than " + std::to_string(bound) + " bytes")
{
    text_.reserve(bound_);
}

int CsvReader::get()
{
    if (at_ == filled_) {
        // Only what the input has at hand: a read that fails after it then
        // loses nothing before it, and a pipe is read as its bytes come.
        std::streamsize ready = in_.in_avail();
        if (ready <= 0 && !std::streambuf::traits_type::eq_int_type(
                              in_.sgetc(), std::streambuf::traits_type::eof())) {
            ready = in_.in_avail();
        }
        ready = std::min(ready, static_cast<std::streamsize>(buffer_.size()));
        filled_ = ready > 0 ? static_cast<std::size_t>(in_.sgetn(buffer_.data(), ready)) : 0;
        at_ = 0;
        // A spreadsheet's "CSV UTF-8" starts with a byte order mark: no text.
        if (first_ && std::string_view(buffer_.data(), filled_).starts_with("\xEF\xBB\xBF")) {
            at_ = 3;
        }
        first_ = false;
        if (at_ == filled_) {
            return -1;
        }
    }
    const auto c = static_cast<unsigned char>(buffer_[at_++]);
    if (c == '\n') {
        ++nextLine_;
    }
    return c;
}

void CsvReader::endField()
{
    ends_.push_back(text_.size());
}

void CsvReader::append(char c)
{
    text_ += c;
}

void CsvReader::broken(std::string_view why)
{
    if (error_.empty()) {
        error_ = why;
    }
    state_ = State::Skip;
}

bool CsvReader::take(char c)
{
    if (state_ == State::Skip) {
        return c == '\n';
    }
    // Line breaks count inside quotes; outside they end the record.
    const bool counts = state_ == State::Quoted || (c != '\n' && c != '\r');
    if (counts && ++bytes_ > bound_) {
        // Nothing of it is kept: the rest of its line is passed over.
        text_.clear();
        ends_.clear();
        broken(tooLong_);
        return false;
    }
    switch (state_) {
    case State::Start:
    case State::Plain:
        if (c == ',') {
            endField();
            state_ = State::Start;
        } else if (c == '\n') {
            endField();
            return true;
        } else if (c == '\r') {
            afterCr_ = State::Plain;
            state_ = State::Cr;
        } else if (c == '"' && state_ == State::Start) {
            state_ = State::Quoted;
        } else if (c == '"') {
            broken("quote inside a field without quotes");
        } else {
            append(c);
            state_ = State::Plain;
        }
        return false;
    case State::Quoted:
        if (c == '"') {
            state_ = State::Quote;
        } else {
            append(c);
        }
        return false;
    case State::Quote:
        if (c == '"') {
            append(c);
            state_ = State::Quoted;
        } else if (c == ',' || c == '\n') {
            endField();
            state_ = State::Start;
            return c == '\n';
        } else if (c == '\r') {
            afterCr_ = State::Quote;
            state_ = State::Cr;
        } else {
            broken("text after the closing quote of a field");
        }
        return false;
    case State::Cr:
        if (c == '\n') {
            endField();
            return true;
        }
        if (afterCr_ == State::Quote) {
            broken("text after the closing quote of a field");
            return false;
        }
        // A CR that ends no line is part of the field.
        ++bytes_;
        append('\r');
        state_ = State::Plain;
        return take(c);
    case State::Skip:
        break;
    }
    return false;
}

bool CsvReader::next()
{
    while (true) {
        text_.clear();
        ends_.clear();
        error_ = {};
        bytes_ = 0;
        state_ = State::Start;
        line_ = nextLine_;
        int c = get();
        if (c < 0) {
            return false;
        }
        // A comment runs to the end of its line; a blank line holds nothing.
        if (c == '#') {
            state_ = State::Skip;
        }
        bool ended = false;
        while (c >= 0 && !ended) {
            ended = take(static_cast<char>(c));
            c = ended ? 0 : get();
        }
        const bool comment = state_ == State::Skip && error_.empty();
        if (comment || (ended && bytes_ == 0 && ends_.size() == 1)) {
            continue;
        }
        if (!ended) {
            // The input ended inside the record.
            if (state_ == State::Quoted) {
                broken("no closing quote");
            } else if (state_ != State::Skip) {
                endField();
            }
        }
        return true;
    }
}

} // namespace tarnwell::cli
