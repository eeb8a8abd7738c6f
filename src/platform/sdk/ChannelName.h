#pragma once
// The sub-channel code a channel adapter reports for the build's store (the channel adapters
// define the codes they use; Unknown is the default answer and HuaWei_Sea marks the overseas
// store of a channel that is otherwise domestic).
namespace Ravlo {

enum class ChannelName : int {
    Unknown = -1,
    HuaWei_Sea = 1182,
};

}  // namespace Ravlo
