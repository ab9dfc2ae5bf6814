#include "ftp/wizsocketutils.h"

void WizSocketUtilsModule::add(const FolderItem& file)
{
    WizSocketUtils.FTPmyList.append(file);
}
