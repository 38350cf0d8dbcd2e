#include "platform/testing/dialogs.h"

#include "platform/qt/afx_modal.h"
#include "platform/qt/afx_printing.h"
#include "platform/testing/driver.h"

void TestDialogs::press(int buttonId) {
    TestDriver::init();
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Press;
    answer.button = buttonId;
    afx::queueAnswer(std::move(answer));
}

void TestDialogs::choose(const std::wstring& path) {
    TestDriver::init();
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Choose;
    answer.path = path;
    afx::queueAnswer(std::move(answer));
}

void TestDialogs::choosePages(const std::wstring& path, int fromPage, int toPage) {
    TestDriver::init();
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Choose;
    answer.path = path;
    answer.fromPage = fromPage;
    answer.toPage = toPage;
    afx::queueAnswer(std::move(answer));
}

void TestDialogs::chooseLandscape(const std::wstring& path) {
    TestDriver::init();
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Choose;
    answer.path = path;
    answer.landscape = true;
    afx::queueAnswer(std::move(answer));
}

void TestDialogs::cancel() {
    TestDriver::init();
    afx::queueAnswer(afx::DialogAnswer{});
}

void TestDialogs::whileOpen(std::function<void()> insideLoop) {
    TestDriver::init();
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Run;
    answer.whileOpen = std::move(insideLoop);
    afx::queueAnswer(std::move(answer));
}

std::vector<TestDialogs::Shown> TestDialogs::shown() {
    const auto& all = afx::shownDialogs();
    return std::vector<Shown>(all.begin(), all.end());
}

std::size_t TestDialogs::shownCount() {
    return afx::shownDialogs().size();
}

TestDialogs::Shown TestDialogs::last() {
    const auto& all = afx::shownDialogs();
    return all.empty() ? Shown{} : all.back();
}

std::size_t TestDialogs::pending() {
    return afx::queuedAnswers();
}

bool TestDialogs::allAnswered() {
    for (const Shown& dialog : afx::shownDialogs())
        if (!dialog.answered) return false;
    return true;
}

void TestDialogs::reset() {
    afx::clearAnswers();
    afx::shownDialogs().clear();
    afx::forgetPrinterSettings();
}

void TestDialogs::forgetShown() {
    afx::shownDialogs().clear();
}
