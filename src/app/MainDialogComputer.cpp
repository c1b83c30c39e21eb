// The computer player's controls: the check box 611 that starts or stops the search and
// the replay button 600.
#include "MainDialog.h"

void MainDialog::onComputer() {}

void MainDialog::onReplay() {}

void MainDialog::stopWorkers() {}
