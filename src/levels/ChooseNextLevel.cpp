/*
 * Answers a request with the no-advert text, on the message banner or, without one, in the log.
 */
#include "levels/ChooseNextLevel.h"

#include "platform/core/Log.h"
#include "ui/Message.h"

namespace slowfire {

void ChooseNextLevel::AskForAdvert()
{
    if (Message* banner = Message::Instance())
        banner->ActivateMessage(kNoAdvert);
    else
        engine::Debug::Log(kNoAdvert);
}

} // namespace slowfire
