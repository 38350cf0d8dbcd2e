#include "platform/base/utf8_filter.h"

#include <algorithm>

namespace utf8 {

Utf8Filter::Utf8Filter(Mode mode, CtrlZ ctrlZ)
    : mode_(mode), ctrlZEnds_(ctrlZ == CtrlZ::endsInput), passing_(mode != Mode::detect),
      checking_(mode == Mode::check), valid_(mode != Mode::pass) {}

Utf8Filter Utf8Filter::restarted() const {
    Utf8Filter again(restartMode_, ctrlZEnds_ ? CtrlZ::endsInput : CtrlZ::isText);
    again.unfitAt_ = unfitAt_;
    return again;
}

Utf8Filter::Verdict Utf8Filter::verdict() const {
    if (!valid_) return Verdict::codePage;
    if (unfitAt_ >= 0) return Verdict::doesNotFit;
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
            offset_ += 3;
            converted_ = true;
        }
    }
    if (!passing_) return decodeInPlace(buffer, count, atEnd);
    if (checking_) return checkBlock(buffer, count, atEnd);
    return count;
}

std::size_t Utf8Filter::decodeInPlace(char* buffer, std::size_t count, bool atEnd) {
    const DecodeRun run = decode(buffer, count, buffer);
    converted_ = converted_ || run.converted;
    if (run.stop == DecodeRun::done && (run.consumed == count || !atEnd)) {
        holdBack(buffer, run.consumed, count);
        return run.produced;
    }
    if (run.stop == DecodeRun::doesNotFit) {
        // Read again as the bytes they are, checked to the end and with the line counted.
        unfitAt_ = offset_ + std::int64_t(run.consumed);
        restart_ = true;
        restartMode_ = Mode::check;
        ended_ = true;
        return 0;
    }
    valid_ = false; // invalid, or a sequence cut short by the end of the file
    if (converted_) {
        // What the reader was given differs from the file's bytes: it must read them again.
        restart_ = true;
        restartMode_ = Mode::pass;
        ended_ = true;
        return 0;
    }
    // Nothing was decoded: what was given is the file's bytes, and the rest follows as it is.
    passing_ = true;
    return count;
}

std::size_t Utf8Filter::checkBlock(char* buffer, std::size_t count, bool atEnd) {
    if (unfitAt_ > offset_)
        lineEnds_ += std::int64_t(countLineEnds(
            buffer, std::size_t(std::min<std::int64_t>(std::int64_t(count), unfitAt_ - offset_))));
    const DecodeRun run = check(buffer, count);
    if (run.stop == DecodeRun::invalid || (atEnd && run.consumed < count)) {
        valid_ = false;
        checking_ = false;
        return count;
    }
    holdBack(buffer, run.consumed, count);
    return run.consumed;
}

} // namespace utf8
