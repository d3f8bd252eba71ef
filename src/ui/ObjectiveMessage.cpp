/*
 * Passes the text to the banner, or drops it when no banner exists.
 */
#include "ui/ObjectiveMessage.h"

#include "ui/Message.h"

namespace slowfire {

void ObjectiveMessage::DisplayMessage()
{
    if (Message* banner = Message::Instance())
        banner->ActivateMessage(text);
}

} // namespace slowfire
