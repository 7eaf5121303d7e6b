#pragma once
// Driving real windows in widget tests: scripted colour choices, and
// acting on a modal dialog once its event loop runs. Header-only, for the
// test programs that link the windows.

#include "widgets/ColourPicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace kurvato::test {

// Clicks a check box on its tick mark (a box without caption takes
// clicks only there).
inline void tick(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Answers colour choices from a queue (nothing chosen when empty) and
// records the colour each choice started from.
class ScriptedColourPicker : public ColourPicker {
public:
    std::optional<Colour> pick(QWidget*, Colour start) override
    {
        starts.push_back(start);
        if (answers.empty())
            return std::nullopt;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<Colour>> answers;
    std::vector<Colour> starts;
};

// Runs `action` on the modal dialog of type T as soon as it is open.
// Polls, because the dialog is made inside the call that runs it.
template <typename T>
void whenModalOpens(std::function<void(T&)> action, int attempts = 500)
{
    QTimer::singleShot(1, [action = std::move(action), attempts]() mutable {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            action(*dialog);
            return;
        }
        if (attempts > 0)
            whenModalOpens<T>(std::move(action), attempts - 1);
    });
}

} // namespace kurvato::test
