#include <gmock/gmock.h>

#include <fmt/format.h>

#include "app/app_core.h"
#include "meta/economy/promo_codes_manager.h"
#include "meta/events/hunts/season_hunt_model.h"
#include "meta/events/mail/mail_box_manager.h"
#include "meta/progress_test.h"
#include "online/auth/auth_manager.h"
#include "online/connectivity/app_network.h"
#include "online/services/app_services.h"
#include "profile/models/data_consent_model.h"
#include "support/game/always_online.h"
#include "support/game/loopback_server.h"

namespace Quarn::Corvane {
namespace {

/// Gifts from the stand-in server, by mail and by promo code, through the real network stack.
class OutsideRewards : public ProgressTest {
protected:
    OutsideRewards() : ProgressTest({}, true) {}
    ~OutsideRewards() override { Restart(); }

    void InitializeManagers() override {
        ProgressTest::InitializeManagers();
        Profile().DataConsent().SetAge(30);
        AppCore::Network().Initialize(std::make_unique<AlwaysOnline>());
        AppServices::Instance().SetupEndpoint(server.Url());
        AppManagers::Auth().Setup(server.Url());
        Await(AppManagers::Auth().InitializeUser());
    }

    /// Each gives the attachments, a JSON list, in its own way, and returns what the game showed as given.
    RewardList ByMail(const std::string& attachments) {
        const std::string id = fmt::format("gift{}", ++_sent);
        server.Server().SendMail(AppManagers::Auth().GetUserId(),
                                 fmt::format(R"({{"id": "{}", "attachments": {}}})", id, attachments));
        MailBoxManager& mailbox = AppManagers::MailBox();
        mailbox.NeedsRefresh = true;
        Await(mailbox.FetchMail());
        const auto mail = std::ranges::find(mailbox.Mailbox(), id, &Mail::ID);
        if (mail == mailbox.Mailbox().end()) return {};
        return Await(mailbox.ClaimMail(*mail));
    }
    RewardList ByPromoCode(const std::string& attachments) {
        const std::string code = fmt::format("CODE{}", ++_sent);
        server.Server().AddPromoCode(code, attachments);
        return Await(AppManagers::PromoCodes().Redeem(code)).Attachments;
    }

    LoopbackServer server;

private:
    int _sent = 0;
};

TEST_F(OutsideRewards, AGiftBelowOneIsRefusedAndAHugeOneStopsAtTheLimitFromEverySource) {
    const std::pair<const char*, std::function<RewardList(const std::string&)>> sources[] = {
        {"mail", [this](const std::string& gift) { return ByMail(gift); }},
        {"promo code", [this](const std::string& gift) { return ByPromoCode(gift); }}};
    const char* bad[] = {
        R"({"type": "Currency", "id": "Coins", "value": -100000})",
        R"({"type": "Currency", "id": "Coins", "value": 0})",
        R"({"type": "SeasonHuntToken", "id": "season_token", "value": -2147483648})",
        R"({"type": "LootBox", "id": "mystery_box", "value": -1})",
    };
    WalletModel& wallet = Profile().Wallet();
    wallet.SetCurrency(CurrencyType::Coins, 500);
    for (const auto& [source, give] : sources) {
        for (const char* reward : bad) {
            SCOPED_TRACE(fmt::format("{}: {}", source, reward));
            const int keys = Balance(CurrencyType::Keys);
            const RewardList shown =
                give(fmt::format(R"([{}, {{"type": "Currency", "id": "Keys", "value": 2}}])", reward));
            ASSERT_EQ(shown.size(), 1u) << "only what is given is shown";
            EXPECT_EQ(shown[0]->ID, "Keys");
            EXPECT_EQ(Balance(CurrencyType::Keys), keys + 2);
            EXPECT_EQ(Coins(), 500);
            EXPECT_EQ(Profile().SeasonHunt().CollectedTokens, 0);
            EXPECT_TRUE(wallet.PeekNextPendingLootBox(RewardOrigin::Default).empty());
            EXPECT_TRUE(TakeError("Refused a reward"));
        }
    }

    const std::string huge = R"({"type": "Currency", "id": "Coins", "value": 2147483647},
                                {"type": "SeasonHuntToken", "id": "season_token", "value": 2147483647})";
    ByMail("[" + huge + ", " + huge + "]");
    ByPromoCode("[" + huge + "]");
    QuitAndRelaunch();
    EXPECT_EQ(Coins(), INT32_MAX);
    EXPECT_EQ(Profile().SeasonHunt().CollectedTokens, INT32_MAX);
}

}  // namespace
}  // namespace Quarn::Corvane
