// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <string_view>

/// The contract between the game and the phone app's native host: every method the game calls by
/// name (all arguments are strings) and every callback the host makes. Nothing else crosses.
namespace HostContract {

// Methods called without arguments.
inline constexpr std::string_view ShowPause = "ShowPause";
inline constexpr std::string_view ShowStartGame = "ShowStartGame";
inline constexpr std::string_view ShowDie = "ShowDie";
inline constexpr std::string_view ShowYS = "ShowYS";
inline constexpr std::string_view ShowCtrl = "ShowCtrl";
inline constexpr std::string_view CleanPackageData = "CleanPackageData";
inline constexpr std::string_view Exit = "Exit";
/// Shows a rewarded video; the host calls RewardCallBack on ShowADManager once it is earned.
inline constexpr std::string_view ShowVideo = "ShowVideo";
/// Opens the publisher's pages.
inline constexpr std::string_view MoreGame = "MoreGame";
inline constexpr std::string_view Policy = "Policy";

// Requests with three arguments: receiver object name, receiver operation name, test value. The
// host answers by calling the receiver operation on the receiver object with one string.
inline constexpr std::string_view SetEmail = "SetEmail";
inline constexpr std::string_view SetMoreGame = "SetMoreGame";
inline constexpr std::string_view SetPolicy = "SetPolicy";

// Callbacks.
inline constexpr std::string_view RewardObject = "ShowADManager";
inline constexpr std::string_view RewardCallBack = "RewardCallBack";  ///< its argument is not used
inline constexpr std::string_view setEmail = "setEmail";
inline constexpr std::string_view setMoreGame = "setMoreGame";
inline constexpr std::string_view setPolicy = "setPolicy";

/// A request and the answer operation that the receiver takes.
struct ServiceRequest {
  std::string_view request;
  std::string_view answer;
};
inline constexpr std::array<ServiceRequest, 3> kServiceRequests{{
    {SetPolicy, setPolicy},
    {SetMoreGame, setMoreGame},
    {SetEmail, setEmail},
}};

/// The methods that take no arguments.
inline constexpr std::array<std::string_view, 10> kPlainMethods{ShowPause,        ShowStartGame, ShowDie,   ShowYS,   ShowCtrl,
                                                                CleanPackageData, Exit,          ShowVideo, MoreGame, Policy};

}  // namespace HostContract
