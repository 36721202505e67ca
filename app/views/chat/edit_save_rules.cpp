#include "views/chat/edit_save_rules.h"

#include "services/academy_media_service.h"

EditSaveRules::Plan EditSaveRules::plan(const QString &editorText, const QString &currentContent,
                                        const CustomEmoji::Lookup &lookup)
{
    Plan plan;
    plan.typed = editorText.trimmed();
    plan.content = lookup ? CustomEmoji::canonicalizeMessageContent(plan.typed, lookup) : plan.typed;
    plan.send = !plan.content.isEmpty() && plan.content != currentContent;
    return plan;
}

CustomEmoji::Lookup EditSaveRules::academyEmojiLookup()
{
    return [](const QString &name) { return AcademyMediaService::instance().getEmojiByName(name); };
}
