#pragma once
// The account's sign-in: the e-mail address, then the code the server sends to it, answered with
// the session's token, which the account keeps.

class QWidget;

namespace qor::ui {

/// Shows the sign-in modally over the parent and returns when it closes; nothing without an account.
void askSignIn(QWidget* parent);

}  // namespace qor::ui
