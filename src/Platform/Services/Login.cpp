/*
 * Yields log-in outcomes and the current account as Async values, settled by work posted one frame
 * after the call. What a call will answer is chosen at once from the scripted queues, but the
 * account itself is read and changed when the posted work runs. LogOut is immediate, so a log-in
 * still pending at that moment sets the account again when it lands.
 */
#include "Platform/Services/Login.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/ServiceConfig.h"
#include "Platform/Services/ServiceError.h"
#include "Platform/Services/ServicePost.h"
#include "Platform/Services/StoreSdk.h"

#include <exception>

namespace Platform {

Login& Login::Instance() {
    static Login login;
    return login;
}

// Going through Reset keeps a new instance and a reset one in the same state, the default account
// included.
Login::Login() { Reset(); }

void Login::Reset() {
    current.reset();
    currentFailures.clear();
    scripted.clear();
    currentCalls = 0;
    logOutCalls = 0;
    scopes.clear();
    defaultAccount = Account{"local-union", "local-open"};
}

Login::Result Login::Success(Account iAccount) { return Result{Result::Status::Success, std::move(iAccount), {}}; }
Login::Result Login::Failure(std::string iMessage) {
    return Result{Result::Status::Failure, std::nullopt, std::move(iMessage)};
}
Login::Result Login::Cancelled() { return Result{Result::Status::Cancelled, std::nullopt, {}}; }

void Login::ScriptCurrentAccountFailure(std::string iMessage) { currentFailures.push_back(std::move(iMessage)); }

void Login::ScriptLogIn(Result iResult) { scripted.push_back(std::move(iResult)); }

Async<std::optional<Login::Account>> Login::CurrentAccount() {
    ++currentCalls;
    Async<std::optional<Account>> result;
    std::string failure;
    // Checked before the queue, so a call made too early does not use up a scripted failure.
    if (!StoreSdk::Instance().IsInited()) {
        failure = "login: the store SDK is not started";
    } else if (!currentFailures.empty()) {
        failure = std::move(currentFailures.front());
        currentFailures.pop_front();
    }
    ServicePost::AfterFrames(1, [this, result, failure] {
        if (!failure.empty()) {
            result.Reject(std::make_exception_ptr(ServiceError(failure)));
        } else {
            // The account as it stands in this frame, which may differ from the one at the time of
            // the call.
            result.Resolve(current);
        }
    });
    return result;
}

Async<Login::Result> Login::LogIn(std::vector<std::string> iScopes) {
    // Recorded ahead of the SDK check, so LogInCalls also counts the calls that get rejected.
    scopes.push_back(std::move(iScopes));
    Async<Result> result;
    if (!StoreSdk::Instance().IsInited()) {
        ServicePost::AfterFrames(1, [result] {
            result.Reject(std::make_exception_ptr(ServiceError("login: the store SDK is not started")));
        });
        return result;
    }
    Result outcome = Success(defaultAccount);
    if (!scripted.empty()) {
        outcome = std::move(scripted.front());
        scripted.pop_front();
    }
    ServicePost::AfterFrames(1, [this, result, outcome] {
        // Failure and Cancelled leave an earlier account logged in, as does a Success that carries
        // no account.
        if (outcome.status == Result::Status::Success && outcome.account) {
            current = outcome.account;
        }
        result.Resolve(outcome);
    });
    return result;
}

void Login::LogOut() {
    ++logOutCalls;
    current.reset();
}

}  // namespace Platform
