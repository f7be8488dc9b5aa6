#pragma once

#include "Platform/Core/Task.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The store's login service (local stand-in). Results arrive on the main loop, a frame after
// the call, as Async values a task can co_await. Tests script each outcome; without a script a
// log-in succeeds with the account of the services configuration.
class Login {
public:
    struct Account {
        std::string unionId;
        std::string openId;
        bool operator==(const Account&) const = default;
    };
    struct Result {
        enum class Status { Success, Failure, Cancelled };
        Status status = Status::Success;
        std::optional<Account> account;  // with Success
        std::string message;             // with Failure
    };

    static Login& Instance();

    // The account logged in now, or none. Rejects (ServiceError) before the store SDK is
    // started, or with the scripted failure.
    Async<std::optional<Account>> CurrentAccount();
    // Logs in with the scopes; a success also becomes the current account.
    Async<Result> LogIn(std::vector<std::string> iScopes);
    void LogOut();

    // Scripting and inspection (tests).
    void SetCurrentAccount(std::optional<Account> iAccount) { current = std::move(iAccount); }
    const std::optional<Account>& PeekCurrentAccount() const { return current; }
    // The next CurrentAccount call rejects with this message.
    void ScriptCurrentAccountFailure(std::string iMessage);
    // Outcomes of the next LogIn calls, in order.
    void ScriptLogIn(Result iResult);
    // The account a log-in without a script yields.
    void SetDefaultAccount(Account iAccount) { defaultAccount = std::move(iAccount); }
    int CurrentAccountCalls() const { return currentCalls; }
    int LogInCalls() const { return static_cast<int>(scopes.size()); }
    int LogOutCalls() const { return logOutCalls; }
    const std::vector<std::vector<std::string>>& Scopes() const { return scopes; }
    void Reset();

    static Result Success(Account iAccount);
    static Result Failure(std::string iMessage);
    static Result Cancelled();

private:
    Login();

    std::optional<Account> current;
    Account defaultAccount;
    std::deque<std::string> currentFailures;
    std::deque<Result> scripted;
    int currentCalls = 0;
    int logOutCalls = 0;
    std::vector<std::vector<std::string>> scopes;
};

}  // namespace Platform
