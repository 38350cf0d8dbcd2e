/*
 * Scripts the answers that modal dialogs take during a test. The TestDialogs calls that answer a
 * dialog build one afx::DialogAnswer and append it to a process-wide queue, which the framework
 * empties from the front through takeAnswer(). The record of shown dialogs is the framework's own,
 * and the query methods read it through afx::shownDialogs(). Both outlast a single test, so
 * reset() is needed between tests to stop leftovers from reaching the next one.
 */
#include "platform/testing/dialogs.h"

#include <deque>

#include "platform/qt/framework/modal.h"
#include "platform/qt/framework/view_printing.h"
#include "platform/testing/driver.h"

namespace {
// The answers the tests queued, in order, installed as the framework's answer source.
class QueuedAnswers : public afx::DialogAnswerSource {
public:
    // The answer leaves the queue before it is applied, so a dialog opened from inside a whileOpen
    // function finds the following answer at the front. An empty queue leaves the argument
    // untouched.
    bool takeAnswer(afx::DialogAnswer& answer) override {
        if (queue.empty()) return false;
        answer = std::move(queue.front());
        queue.pop_front();
        return true;
    }
    std::deque<afx::DialogAnswer> queue;
};

QueuedAnswers& queuedAnswers() {
    static QueuedAnswers answers;
    return answers;
}

void queueAnswer(afx::DialogAnswer answer) {
    // Registering with each answer spares tests a setup call. reset() empties the queue but leaves
    // the source registered.
    afx::setDialogAnswerSource(&queuedAnswers());
    queuedAnswers().queue.push_back(std::move(answer));
}
} // namespace

void TestDialogs::press(int buttonId) {
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Press;
    answer.button = buttonId;
    queueAnswer(std::move(answer));
}

void TestDialogs::choose(const std::wstring& path) {
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Choose;
    answer.path = path;
    queueAnswer(std::move(answer));
}

void TestDialogs::chooseOfType(const std::wstring& path, DWORD filterIndex) {
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Choose;
    answer.path = path;
    answer.filterIndex = filterIndex;
    queueAnswer(std::move(answer));
}

void TestDialogs::choosePages(const std::wstring& path, int fromPage, int toPage) {
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Choose;
    answer.path = path;
    answer.fromPage = fromPage;
    answer.toPage = toPage;
    queueAnswer(std::move(answer));
}

void TestDialogs::chooseLandscape(const std::wstring& path) {
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Choose;
    answer.path = path;
    answer.landscape = true;
    queueAnswer(std::move(answer));
}

void TestDialogs::cancel() {
    // Cancelling relies on the defaults of DialogAnswer, so changing them changes this call.
    queueAnswer(afx::DialogAnswer{});
}

// The function runs later, from the dialog's loop, so anything it captures by reference must live
// until then.
void TestDialogs::whileOpen(std::function<void()> insideLoop) {
    afx::DialogAnswer answer;
    answer.kind = afx::DialogAnswer::Run;
    answer.whileOpen = std::move(insideLoop);
    queueAnswer(std::move(answer));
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
    return queuedAnswers().queue.size();
}

bool TestDialogs::allAnswered() {
    // With no dialog shown the result is true, so a test that expects one should check
    // shownCount() as well.
    for (const Shown& dialog : afx::shownDialogs())
        if (!dialog.answered) return false;
    return true;
}

void TestDialogs::reset() {
    queuedAnswers().queue.clear();
    afx::shownDialogs().clear();
    afx::forgetPrinterSettings();
}

void TestDialogs::forgetShown() {
    afx::shownDialogs().clear();
}
