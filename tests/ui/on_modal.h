// Answering modal dialogs from the event loop in widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

namespace vkn::test {

constexpr int kMaxModalTries = 500;

// Runs act on the modal dialog of type D once it shows; gives up after kMaxModalTries passes.
template <typename D>
void OnModal(std::function<void(D*)> act, int tries = 0) {
  QTimer::singleShot(tries == 0 ? 0 : 5, [act, tries] {
    if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
      act(dialog);
    } else if (tries < kMaxModalTries) {
      OnModal<D>(act, tries + 1);
    } else {
      ADD_FAILURE() << "no " << D::staticMetaObject.className() << " was shown";
    }
  });
}

}  // namespace vkn::test
