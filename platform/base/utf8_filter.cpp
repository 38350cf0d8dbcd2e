#include "platform/base/utf8_filter.h"

namespace utf8 {

Utf8Filter::Utf8Filter(Mode mode, CtrlZ ctrlZ)
    : mode_(mode), ctrlZEnds_(ctrlZ == CtrlZ::endsInput), passing_(mode != Mode::detect),
      checking_(mode == Mode::check), valid_(mode != Mode::pass) {}

Utf8Filter Utf8Filter::restarted() const {
    Utf8Filter again(restartMode_, ctrlZEnds_ ? CtrlZ::endsInput : CtrlZ::isText);
    again.unfitLine_ = unfitLine_;
    return again;
}

Utf8Filter::Verdict Utf8Filter::verdict() const {
    if (!valid_) return Verdict::codePage;
    if (unfitLine_ >= 0) return Verdict::doesNotFit;
    return mode_ == Mode::detect && converted_ ? Verdict::utf8 : Verdict::codePage;
}

void Utf8Filter::holdBack(const char* buffer, std::size_t from, std::size_t count) {
    carried_ = count - from;
    std::memcpy(carry_, buffer + from, carried_);
}

std::size_t Utf8Filter::filter(char* buffer, std::size_t count, bool atEnd) {
    if (!started_) {
        // The mark is looked for in the file's first three bytes, however they arrive.
        if (count < 3 && !atEnd) {
            holdBack(buffer, 0, count);
            return 0;
        }
        started_ = true;
        mark_ = count >= 3 && std::memcmp(buffer, byteOrderMark, 3) == 0;
        if (mark_ && mode_ == Mode::detect) {
            std::memmove(buffer, buffer + 3, count - 3);
            count -= 3;
            converted_ = true;
        }
    }
    if (!passing_) return decodeInPlace(buffer, count, atEnd);
    if (checking_) return checkFrom(buffer, 0, count, atEnd);
    return count;
}

std::size_t Utf8Filter::decodeInPlace(char* buffer, std::size_t count, bool atEnd) {
    const DecodeRun run = decode(buffer, count, buffer);
    converted_ = converted_ || run.converted;
    if (run.stop == DecodeRun::done && (run.consumed == count || !atEnd)) {
        lineEnds_ += std::int64_t(countLineEnds(buffer, run.produced));
        holdBack(buffer, run.consumed, count);
        return run.produced;
    }
    if (run.stop == DecodeRun::doesNotFit)
        unfitLine_ = lineEnds_ + std::int64_t(countLineEnds(buffer, run.produced));
    else
        valid_ = false; // invalid, or a sequence cut short by the end of the file
    if (converted_) {
        // What the reader was given differs from the file's bytes: it must read them again.
        restart_ = true;
        restartMode_ = valid_ ? Mode::check : Mode::pass;
        ended_ = true;
        return 0;
    }
    // Nothing was decoded: what was given is the file's bytes, and the rest follows as it is.
    passing_ = true;
    if (!valid_) return count;
    checking_ = true;
    return checkFrom(buffer, run.consumed, count, atEnd);
}

std::size_t Utf8Filter::checkFrom(char* buffer, std::size_t from, std::size_t count, bool atEnd) {
    const DecodeRun run = check(buffer + from, count - from);
    if (run.stop == DecodeRun::invalid || (atEnd && from + run.consumed < count)) {
        valid_ = false;
        checking_ = false;
        return count;
    }
    holdBack(buffer, from + run.consumed, count);
    return from + run.consumed;
}

} // namespace utf8
