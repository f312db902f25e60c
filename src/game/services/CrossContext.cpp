#include "services/CrossContext.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

#include "engine/sdk/SdkDispatcher.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"
#include "services/IAnalyticsManager.h"
#include "services/SendActivateBuildingAnalyticsCommand.h"
#include "services/SendActivateOfferAnalyticsCommand.h"
#include "services/SendCollectResourceAnalyticsCommand.h"
#include "services/SendCollectSawmillResourcesAnalyticsCommand.h"
#include "services/SendCompleteUpgradeAnalyticsCommand.h"
#include "services/SendOpenBuildingAnalyticsCommand.h"
#include "services/SendPresentOfferAnalyticsCommand.h"
#include "services/ShowInterstitialCommand.h"
#include "services/ShowRewardedVideoCommand.h"

CrossContext::CrossContext() = default;
CrossContext::~CrossContext() = default;

CrossContext& CrossContext::SharedInstance(engine::World& world) {
    if (CrossContext* found = FindInstance(world)) {
        return *found;
    }
    return CreateInstance(world);
}

CrossContext* CrossContext::FindInstance(engine::World& world) {
    // Only the roots: the instance is made a persistent root, and a search below them for one not
    // made yet would walk every object of a big scene.
    for (const auto& root : world.Roots()) {
        if (root->IsActiveSelf() && !root->IsDestroyed() && root->Tag() == ObjectTag) {
            return root->GetComponent<CrossContext>();
        }
    }
    return nullptr;
}

CrossContext& CrossContext::CreateInstance(engine::World& world) {
    engine::GameObject& object = world.CreateObject(std::string(ObjectTag));
    object.SetTag(std::string(ObjectTag));
    world.DontDestroyOnLoad(object);
    return object.AddComponent<CrossContext>();
}

void CrossContext::Awake() {
    CrossContextBase::Awake();
    // The SDKs answer from the frame loop; this object lives as long as the application does.
    if (GetGameObject().GetComponent<engine::sdk::SdkDispatcher>() == nullptr) {
        GetGameObject().AddComponent<engine::sdk::SdkDispatcher>();
    }

    AnalyticsManager = std::make_unique<::AnalyticsManager>(*this);
    AnalyticsManager->Init();

    AdsManager = std::make_unique<::AdsManager>(GetWorld());
    AdsManager->Init();

    CrossContextModel = std::make_unique<::CrossContextModel>(*AdsManager);
    // The model keeps nothing in its file, so one that cannot be read costs nothing: say so and go on.
    try {
        CrossContextModel->Load(GetWorld().Get<engine::Platform>().DataDirectory());
    } catch (const GameError& e) {
        GetWorld().Get<engine::Log>().Error(e.what());
        CrossContextModel->ResetDefaults();
    }

    ShowInterstitialCommand = std::make_unique<::ShowInterstitialCommand>(*this);
    ShowRewardedVideoCommand = std::make_unique<::ShowRewardedVideoCommand>(*this);

    SendOpenBuildingAnalyticsCommand = std::make_unique<::SendOpenBuildingAnalyticsCommand>(*this);
    SendActivateBuildingAnalyticsCommand = std::make_unique<::SendActivateBuildingAnalyticsCommand>(*this);
    SendPresentOfferAnalyticsCommand = std::make_unique<::SendPresentOfferAnalyticsCommand>(*this);
    SendActivateOfferAnalyticsCommand = std::make_unique<::SendActivateOfferAnalyticsCommand>(*this);
    SendCollectSawmillResourcesAnalyticsCommand =
        std::make_unique<::SendCollectSawmillResourcesAnalyticsCommand>(*this);
    SendCompleteUpgradeAnalyticsCommand = std::make_unique<::SendCompleteUpgradeAnalyticsCommand>(*this);
    CollectResource = std::make_unique<SendCollectResourceAnalyticsCommand>(*this);
}

void CrossContext::OnDestroy() {
    CrossContextBase::OnDestroy();
    // A creation step cut short by an exception leaves the later parts unmade: each is checked.
    if (AnalyticsManager) {
        AnalyticsManager->Dispose();
    }
    if (AdsManager) {
        AdsManager->Dispose();
    }
    if (CrossContextModel) {
        // Nothing the player earned is in it: a file that cannot be written goes to the log and is
        // let go, leaving standard error to the progress file's own failure.
        try {
            CrossContextModel->Save(GetWorld().Get<engine::Platform>().DataDirectory());
        } catch (const GameError& e) {
            GetWorld().Get<engine::Log>().Message(e.what());
        }
    }

    // Commands first: they refer to the model and the services.
    CollectResource.reset();
    SendCompleteUpgradeAnalyticsCommand.reset();
    SendCollectSawmillResourcesAnalyticsCommand.reset();
    SendActivateOfferAnalyticsCommand.reset();
    SendPresentOfferAnalyticsCommand.reset();
    SendActivateBuildingAnalyticsCommand.reset();
    SendOpenBuildingAnalyticsCommand.reset();
    ShowRewardedVideoCommand.reset();
    ShowInterstitialCommand.reset();
    CrossContextModel.reset();
    AdsManager.reset();
    AnalyticsManager.reset();
}
