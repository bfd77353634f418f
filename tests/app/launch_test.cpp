/*
 * Runs the game for the launch tests, one driver at a time on one device.
 */
#include "app/launch_test.h"

#include "meta/economy/models/wallet_model.h"

namespace Quarn::Corvane {

void LaunchTest::Start() {
    // A driver that still runs is destroyed here without Quit. The seed counts the launches: 1, 2,
    // 3.
    driver.emplace(DriveOptions{.platform = device, .seed = ++_launches}, _output);
    for (const std::string& text : allowed) driver->Allow(text);
}

void LaunchTest::StartToHome() {
    Start();
    ReachHome();
}

void LaunchTest::Close() {
    driver->Quit();
    driver.reset();
}

void LaunchTest::AllowServerErrors() {
    allowed.insert(allowed.end(), {"[AuthManager]", "[AppServices]", "[MailBoxManager]", "[TopRunManager]",
                                   "[FriendsManager]", "[bastion] Failed downloading"});
}

int LaunchTest::Coins() { return CurrentProfile().Wallet().GetCurrency(CurrencyType::Coins); }
int LaunchTest::Keys() { return CurrentProfile().Wallet().GetCurrency(CurrencyType::Keys); }

const std::vector<Alert>& LaunchTest::Alerts() {
    // The cast throws if the platform's user interface is not the recording one.
    return dynamic_cast<RecordingSystemUi&>(Platform::Current().Ui()).alerts;
}

}  // namespace Quarn::Corvane
