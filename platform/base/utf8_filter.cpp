#include "platform/base/utf8_filter.h"

#include <algorithm>

namespace utf8 {

namespace {

bool isUtf16Mark(const char* buffer, std::size_t count) {
    return count >= 2 && (std::memcmp(buffer, utf16::littleEndianMark, 2) == 0 ||
                          std::memcmp(buffer, utf16::bigEndianMark, 2) == 0);
}

} // namespace

Utf8Filter::Utf8Filter(Mode mode, CtrlZ ctrlZ, FileCoding coding, bool utf16ByMark)
    : mode_(mode), ctrlZEnds_(ctrlZ == CtrlZ::endsInput), coding_(coding),
      utf16ByMark_(utf16ByMark), passing_(mode != Mode::detect), checking_(mode == Mode::check),
      valid_(mode != Mode::pass) {}

Utf8Filter Utf8Filter::restarted() const {
    Utf8Filter again(restartMode_, ctrlZEnds_ ? CtrlZ::endsInput : CtrlZ::isText, coding_);
    again.bigEndian_ = bigEndian_;
    again.unfitAt_ = unfitAt_;
    return again;
}

Utf8Filter::Verdict Utf8Filter::verdict() const {
    if (!valid_) return Verdict::codePage;
    if (unfitAt_ >= 0) return Verdict::doesNotFit;
    if (coding_ != FileCoding::utf8)
        return mode_ == Mode::detect ? Verdict::utf8 : Verdict::codePage;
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
        findMark(buffer, count);
    }
    if (!passing_) return decodeInPlace(buffer, count, atEnd);
    if (checking_) return checkBlock(buffer, count, atEnd);
    return count;
}

bool Utf8Filter::ctrlZIsAByte(const char* buffer, std::size_t count) const {
    if (coding_ == FileCoding::utf16) return false;
    return started_ || !utf16ByMark_ || !isUtf16Mark(buffer, count);
}

void Utf8Filter::findMark(char* buffer, std::size_t& count) {
    std::size_t length = 0;
    if (isUtf16Mark(buffer, count) && (coding_ == FileCoding::utf16 || utf16ByMark_)) {
        coding_ = FileCoding::utf16;
        bigEndian_ = buffer[0] == utf16::bigEndianMark[0];
        length = 2;
    } else if (coding_ == FileCoding::utf8 && count >= 3 &&
               std::memcmp(buffer, byteOrderMark, 3) == 0) {
        length = 3;
    }
    mark_ = length > 0;
    if (mark_ && mode_ == Mode::detect) {
        std::memmove(buffer, buffer + length, count - length);
        count -= length;
        offset_ += std::int64_t(length);
        converted_ = true;
    }
}

std::size_t Utf8Filter::decodeInPlace(char* buffer, std::size_t count, bool atEnd) {
    const DecodeRun run = coding_ == FileCoding::utf16
                              ? utf16::decode(buffer, count, buffer, bigEndian_)
                              : decode(buffer, count, buffer);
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
    // Bytes held back last time come again: each is counted once (in UTF-16 one may be an LF).
    const std::int64_t from = std::max(offset_, countedTo_);
    const std::int64_t to = std::min(offset_ + std::int64_t(count), unfitAt_);
    if (to > from) {
        lineEnds_ += std::int64_t(countLineEnds(buffer + (from - offset_), std::size_t(to - from)));
        countedTo_ = to;
    }
    const DecodeRun run = coding_ == FileCoding::utf16 ? utf16::check(buffer, count, bigEndian_)
                                                       : check(buffer, count);
    if (run.stop == DecodeRun::invalid || (atEnd && run.consumed < count)) {
        valid_ = false;
        checking_ = false;
        return count;
    }
    holdBack(buffer, run.consumed, count);
    return run.consumed;
}

} // namespace utf8
