/*
 * Equality of the wizard answers, and the two members of the smart-setting record that do more
 * than assign a field.
 */
#include "ISetSettings.h"

bool WizardAnswers::operator==(const WizardAnswers &o) const
{
    return moduleChip == o.moduleChip && dataType == o.dataType && oePolarity == o.oePolarity
           && boardType == o.boardType && chipsPerGroup == o.chipsPerGroup && points == o.points
           && decoding == o.decoding && scan == o.scan && moduleRows == o.moduleRows
           && moduleColumns == o.moduleColumns && direction == o.direction && hub == o.hub
           && afterGlow == o.afterGlow && display == o.display && stateColours == o.stateColours
           && litRows == o.litRows && corner == o.corner;
}

void ISetSettings::reset()
{
    // Returns every answer to its default and clears the inner size and point-walking data; no
    // signal is emitted.
    m_answers = WizardAnswers();
    m_interXSize = 0;
    m_interYSize = 0;
    m_positions.clear();
    m_strAdjustRow.clear();
    m_strAdjustColumn.clear();
    m_strAdjustIC.clear();
}

void ISetSettings::setStateColour(int state, int colour)
{
    // States are 1-based; 0, negative numbers or ones beyond the list leave the colours unchanged.
    if (state >= 1 && state <= m_answers.stateColours.size())
        m_answers.stateColours[state - 1] = colour;
}
