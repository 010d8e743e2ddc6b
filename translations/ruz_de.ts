<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>ProgressChart</name>
    <message>
        <source>Confirmed DOKs</source>
        <translation>Bestätigte DOKs</translation>
    </message>
    <message>
        <source>Tick a band or a mode to draw its line.</source>
        <translation>Ein Band oder eine Betriebsart ankreuzen, um ihre Linie zu zeichnen.</translation>
    </message>
    <message>
        <source>No confirmed DOKs on the bands and modes ticked.</source>
        <translation>Keine bestätigten DOKs auf den angekreuzten Bändern und Betriebsarten.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ruz::AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Über RUZ</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Produktname</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Hinweise:</translation>
    </message>
    <message>
        <source>Program for management of D.O.K. Award</source>
        <translation>Programm zur Verwaltung des DOK-Diploms</translation>
    </message>
    <message>
        <source>Data shipped with RUZ: the DOK list of DARC e.V., DX-Referat (DOK-Liste of 26.12.2016); the country list of the ADIF Specification 3.1.6 (adif.org); the outline of Germany from Natural Earth (naturalearthdata.com, public domain). Maps: © GeoBasis-DE / BKG 2021 (Daten verändert); Place coordinates: GeoNames (geonames.org), CC BY 4.0.</source>
        <translation>Mit RUZ ausgelieferte Daten: die DOK-Liste des DARC e.V., DX-Referat (DOK-Liste vom 26.12.2016); die Länderliste der ADIF-Spezifikation 3.1.6 (adif.org); der Umriss Deutschlands von Natural Earth (naturalearthdata.com, gemeinfrei). Karten: © GeoBasis-DE / BKG 2021 (Daten verändert); Ortskoordinaten: GeoNames (geonames.org), CC BY 4.0.</translation>
    </message>
</context>
<context>
    <name>ruz::AdifExport</name>
    <message>
        <source>The export was cancelled; no file was written.</source>
        <translation>Der Export wurde abgebrochen; keine Datei wurde geschrieben.</translation>
    </message>
    <message>
        <source>Exported: %1 QSOs</source>
        <translation>Exportiert: %1 QSOs</translation>
    </message>
    <message>
        <source>Written without a field an import needs: %1</source>
        <translation>Ohne ein Feld geschrieben, das ein Import braucht: %1</translation>
    </message>
    <message>
        <source>Written, but an import would not take them back: %1</source>
        <translation>Geschrieben, aber ein Import würde sie nicht zurücknehmen: %1</translation>
    </message>
    <message>
        <source>ADIF file</source>
        <translation>ADIF-Datei</translation>
    </message>
    <message>
        <source>%1: no call</source>
        <translation>%1: kein Rufzeichen</translation>
    </message>
    <message>
        <source>%1: no RUZ</source>
        <translation>%1: kein DOK</translation>
    </message>
    <message>
        <source>%1: the date %2 is no date</source>
        <translation>%1: das Datum %2 ist kein Datum</translation>
    </message>
    <message>
        <source>%1: the band %2 is none of ours</source>
        <translation>%1: das Band %2 gehört nicht zum Diplom</translation>
    </message>
    <message>
        <source>%1: the mode %2 is none of ours</source>
        <translation>%1: die Betriebsart %2 kennt das Logbuch nicht</translation>
    </message>
</context>
<context>
    <name>ruz::AdifImport</name>
    <message>
        <source>The import was cancelled; the logbook is as it was.</source>
        <translation>Der Import wurde abgebrochen; das Logbuch ist unverändert.</translation>
    </message>
    <message>
        <source>Records in the file: %1</source>
        <translation>Datensätze in der Datei: %1</translation>
    </message>
    <message>
        <source>Read with lengths counted in characters: %1</source>
        <translation>Mit Längen in Zeichen gelesen: %1</translation>
    </message>
    <message>
        <source>Imported: %1</source>
        <translation>Importiert: %1</translation>
    </message>
    <message>
        <source>Already in the logbook: %1</source>
        <translation>Schon im Logbuch: %1</translation>
    </message>
    <message>
        <source> (%1 of them confirmed now)</source>
        <translation> (davon %1 jetzt bestätigt)</translation>
    </message>
    <message>
        <source>Duplicates within the file: %1</source>
        <translation>Doppelte in der Datei: %1</translation>
    </message>
    <message>
        <source> (%1 of them confirmed the QSO)</source>
        <translation> (davon bestätigten %1 das QSO)</translation>
    </message>
    <message>
        <source>Imported with a change:</source>
        <translation>Mit einer Änderung importiert:</translation>
    </message>
    <message>
        <source>DOKs added to the RUZ list: %1</source>
        <translation>Zur RUZ-Liste hinzugefügte DOKs: %1</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>Reading stopped at %1</source>
        <translation>Lesen abgebrochen bei %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>%1 (special)</source>
        <translation>%1 (Sonder-DOK)</translation>
    </message>
    <message>
        <source>their records are skipped for another reason too: %1</source>
        <translation>ihre Datensätze werden auch aus einem anderen Grund übersprungen: %1</translation>
    </message>
    <message>
        <source>the RUZ list does not take them (%1)</source>
        <translation>die RUZ-Liste nimmt sie nicht auf (%1)</translation>
    </message>
    <message>
        <source>Unknown DOKs that can be added to the RUZ list: %1</source>
        <translation>Unbekannte DOKs, die zur RUZ-Liste hinzugefügt werden können: %1</translation>
    </message>
    <message>
        <source>Unknown DOKs that cannot be added: %1</source>
        <translation>Unbekannte DOKs, die nicht hinzugefügt werden können: %1</translation>
    </message>
    <message>
        <source>DOK %1 holds &apos;%2&apos;, which no DOK has</source>
        <translation>DOK %1 enthält „%2“, was kein DOK enthält</translation>
    </message>
    <message>
        <source>not a DOK (letters, digits and hyphens)</source>
        <translation>kein DOK (Buchstaben, Ziffern und Bindestriche)</translation>
    </message>
    <message>
        <source>longer than the %1 characters the RUZ list keeps</source>
        <translation>länger als die %1 Zeichen, die die RUZ-Liste aufnimmt</translation>
    </message>
    <message>
        <source>district codes the DARC&apos;s list does not hold (add them by hand if they are real)</source>
        <translation>Distriktkenner, die die DOK-Liste des DARC nicht enthält (von Hand hinzufügen, wenn es sie gibt)</translation>
    </message>
    <message>
        <source>DOKs mended to the RUZ list&apos;s: %1</source>
        <translation>DOKs in die Schreibweise der RUZ-Liste gebracht: %1</translation>
    </message>
    <message>
        <source>QSOs of special DOKs outside the dates they were valid (they count all the same): %1</source>
        <translation>QSOs mit Sonder-DOKs außerhalb ihrer Gültigkeit (sie zählen trotzdem): %1</translation>
    </message>
    <message>
        <source>  and %1 more</source>
        <translation>  und %1 weitere</translation>
    </message>
    <message>
        <source>DOK %1 is a district code the DARC&apos;s list does not hold</source>
        <translation>DOK %1 ist ein Distriktkenner, den die DOK-Liste des DARC nicht enthält</translation>
    </message>
    <message>
        <source>DOK %1 is longer than the %2 characters the RUZ list keeps</source>
        <translation>DOK %1 ist länger als die %2 Zeichen, die die RUZ-Liste aufnimmt</translation>
    </message>
    <message>
        <source>%1 is no DOK (letters, digits and hyphens)</source>
        <translation>%1 ist kein DOK (Buchstaben, Ziffern und Bindestriche)</translation>
    </message>
    <message>
        <source>the QSO is accredited (A) and keeps its DOK</source>
        <translation>das QSO ist anerkannt (A) und behält seinen DOK</translation>
    </message>
    <message>
        <source>matches more than one QSO of the logbook</source>
        <translation>passt zu mehr als einem QSO des Logbuchs</translation>
    </message>
    <message>
        <source>Already in the logbook, with no confirmation that counts: %1</source>
        <translation>Schon im Logbuch, ohne zählende Bestätigung: %1</translation>
    </message>
    <message>
        <source>DOKs corrected: %1</source>
        <translation>DOKs berichtigt: %1</translation>
    </message>
    <message>
        <source>Matched, but not changed: %1</source>
        <translation>Gefunden, aber nicht geändert: %1</translation>
    </message>
    <message>
        <source>without a DOK, and the station gave several before</source>
        <translation>ohne DOK, und die Station gab früher mehrere</translation>
    </message>
    <message>
        <source>DOKs taken from the station&apos;s earlier QSOs: %1</source>
        <translation>DOKs aus früheren QSOs der Station übernommen: %1</translation>
    </message>
</context>
<context>
    <name>ruz::AdifImportWindow</name>
    <message>
        <source>ADIF files (*.adi *.adif *.adx *.ADI *.ADIF *.ADX);;All files (*)</source>
        <translation>ADIF-Dateien (*.adi *.adif *.adx *.ADI *.ADIF *.ADX);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Import ADIF</source>
        <translation>ADIF importieren</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>Import &amp;unconfirmed QSOs too</source>
        <translation>Auch &amp;unbestätigte QSOs importieren</translation>
    </message>
    <message>
        <source>What the import did is shown here.</source>
        <translation>Hier steht, was der Import getan hat.</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Add the unknown DOKs and import their QSOs</source>
        <translation>Unbekannte DOKs &amp;hinzufügen und ihre QSOs importieren</translation>
    </message>
    <message>
        <source>Choose the ADIF file to import.</source>
        <translation>Wählen Sie die ADIF-Datei für den Import.</translation>
    </message>
    <message>
        <source>There is no file %1.</source>
        <translation>Die Datei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>Importing the QSOs...</source>
        <translation>QSOs werden importiert...</translation>
    </message>
    <message>
        <source>Bringing the scores up to date...</source>
        <translation>Punktestände werden aktualisiert...</translation>
    </message>
    <message>
        <source>Nothing was imported.
%1</source>
        <translation>Es wurde nichts importiert.
%1</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>The QSOs were imported, but the lists could not be read again.</source>
        <translation>Die QSOs wurden importiert, aber die Listen konnten nicht neu gelesen werden.</translation>
    </message>
    <message>
        <source>Export ADIF</source>
        <translation>ADIF exportieren</translation>
    </message>
    <message>
        <source>Writing the QSOs...</source>
        <translation>QSOs werden geschrieben...</translation>
    </message>
    <message>
        <source>The QSOs were not exported.
%1</source>
        <translation>Die QSOs wurden nicht exportiert.
%1</translation>
    </message>
    <message>
        <source>Add these DOKs to the RUZ list, named by the QTH of their first QSO, and import their QSOs?
%1</source>
        <translation>Diese DOKs zur RUZ-Liste hinzufügen, mit dem QTH ihres ersten QSOs als Namen, und ihre QSOs importieren?
%1</translation>
    </message>
    <message>
        <source>

These unknown DOKs cannot be added:
%1</source>
        <translation>

Diese unbekannten DOKs können nicht hinzugefügt werden:
%1</translation>
    </message>
    <message>
        <source>Import report</source>
        <translation>Bericht des Imports</translation>
    </message>
    <message>
        <source>Without this, only QSOs with a confirmation that counts are imported.</source>
        <translation>Ohne diese Wahl werden nur QSOs mit einer zählenden Bestätigung importiert.</translation>
    </message>
    <message>
        <source>Confirmations that count:</source>
        <translation>Es zählen:</translation>
    </message>
    <message>
        <source>Paper &amp;QSL</source>
        <translation>Papier-&amp;QSL</translation>
    </message>
    <message>
        <source>QSL_RCVD Y or V</source>
        <translation>QSL_RCVD Y oder V</translation>
    </message>
    <message>
        <source>&amp;DCL</source>
        <translation>D&amp;CL</translation>
    </message>
    <message>
        <source>DCL_QSL_RCVD Y or V, or the DCL&apos;s status c, i, m, n or o</source>
        <translation>DCL_QSL_RCVD Y oder V, oder der DCL-Status c, i, m, n oder o</translation>
    </message>
    <message>
        <source>&amp;LoTW</source>
        <translation>&amp;LoTW</translation>
    </message>
    <message>
        <source>LOTW_QSL_RCVD Y or V</source>
        <translation>LOTW_QSL_RCVD Y oder V</translation>
    </message>
    <message>
        <source>&amp;eQSL with AG</source>
        <translation>&amp;eQSL mit AG</translation>
    </message>
    <message>
        <source>EQSL_QSL_RCVD Y or V with EQSL_AG Y (authenticity guaranteed)</source>
        <translation>EQSL_QSL_RCVD Y oder V mit EQSL_AG Y (Echtheit garantiert)</translation>
    </message>
    <message>
        <source>Choose at least one confirmation that counts.</source>
        <translation>Wählen Sie mindestens eine Bestätigung, die zählt.</translation>
    </message>
    <message>
        <source>The setting could not be written to ruz.ini.</source>
        <translation>Die Einstellung konnte nicht in ruz.ini geschrieben werden.</translation>
    </message>
    <message>
        <source>Letters decided again by the confirmations that count: %1 QSOs</source>
        <translation>Status nach den zählenden Bestätigungen neu bestimmt: %1 QSOs</translation>
    </message>
    <message>
        <source>Confirmations that count</source>
        <translation>Zählende Bestätigungen</translation>
    </message>
    <message>
        <source>A QSO counts as confirmed by these. The QSOs whose confirmations are known are counted again; QSOs stored before, set by hand or accredited keep their letters.</source>
        <translation>Diese Bestätigungen machen ein QSO bestätigt. QSOs, deren Bestätigungen bekannt sind, werden neu gezählt; früher gespeicherte, von Hand gesetzte oder anerkannte QSOs behalten ihren Status.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The letters of the QSOs were not decided again.
%1</source>
        <translation>Der Status der QSOs wurde nicht neu bestimmt.
%1</translation>
    </message>
    <message>
        <source>The letters of %1 QSOs were decided again.</source>
        <translation>Der Status von %1 QSOs wurde neu bestimmt.</translation>
    </message>
</context>
<context>
    <name>ruz::AdifReader</name>
    <message>
        <source>the length %1 of %2 ends inside a character</source>
        <translation>die Länge %1 von %2 endet mitten in einem Zeichen</translation>
    </message>
    <message>
        <source>a tag is never closed with &quot;&gt;&quot;</source>
        <translation>ein Tag wird nie mit &quot;&gt;&quot; geschlossen</translation>
    </message>
    <message>
        <source>&lt;%1&gt; is no field</source>
        <translation>&lt;%1&gt; ist kein Feld</translation>
    </message>
    <message>
        <source>&lt;%1&gt; gives no length of the field</source>
        <translation>&lt;%1&gt; nennt keine Länge des Feldes</translation>
    </message>
    <message>
        <source>&lt;%1&gt; gives no type of the field</source>
        <translation>&lt;%1&gt; nennt keinen Typ des Feldes</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 steht zweimal da</translation>
    </message>
    <message>
        <source>the length %1 of %2 runs past the end of the file</source>
        <translation>die Länge %1 von %2 reicht über das Ende der Datei hinaus</translation>
    </message>
    <message>
        <source>the last record has no &lt;EOR&gt;</source>
        <translation>der letzte Datensatz hat kein &lt;EOR&gt;</translation>
    </message>
    <message>
        <source>%1 holds more than text</source>
        <translation>%1 enthält mehr als Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no field name</source>
        <translation>&quot;%1&quot; ist kein Feldname</translation>
    </message>
    <message>
        <source>the XML document is no ADX: it does not start with &lt;ADX&gt;</source>
        <translation>das XML-Dokument ist kein ADX: es beginnt nicht mit &lt;ADX&gt;</translation>
    </message>
    <message>
        <source>the XML breaks here (%1); nothing after it was read</source>
        <translation>das XML bricht hier ab (%1); nichts danach wurde gelesen</translation>
    </message>
</context>
<context>
    <name>ruz::AdifRule</name>
    <message>
        <source>DOK not in the RUZ list</source>
        <translation>DOK nicht in der RUZ-Liste</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>without a DOK (DARC_DOK)</source>
        <translation>ohne DOK (DARC_DOK)</translation>
    </message>
    <message>
        <source>on a band that is none of ours</source>
        <translation>auf einem Band, das nicht zum Diplom gehört</translation>
    </message>
    <message>
        <source>in a mode that is none of ours</source>
        <translation>in einer Betriebsart, die das Logbuch nicht kennt</translation>
    </message>
    <message>
        <source>without a valid date (QSO_DATE)</source>
        <translation>ohne gültiges Datum (QSO_DATE)</translation>
    </message>
    <message>
        <source>without a call (CALL)</source>
        <translation>ohne Rufzeichen (CALL)</translation>
    </message>
    <message>
        <source>not confirmed (no QSL card, nothing from the online DOK log)</source>
        <translation>nicht bestätigt (keine QSL-Karte, nichts aus dem Online-DOK-Log)</translation>
    </message>
    <message>
        <source>with a text the logbook cannot take</source>
        <translation>mit einem Text, den das Logbuch nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>QTH cut to %1 characters</source>
        <translation>QTH auf %1 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>control characters in the QTH replaced by blanks</source>
        <translation>Steuerzeichen im QTH durch Leerzeichen ersetzt</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>band %1 is none of ours</source>
        <translation>das Band %1 gehört nicht zum Diplom</translation>
    </message>
    <message>
        <source>neither BAND nor FREQ</source>
        <translation>weder BAND noch FREQ</translation>
    </message>
    <message>
        <source>the frequency %1 MHz is on none of our bands</source>
        <translation>die Frequenz %1 MHz liegt auf keinem unserer Bänder</translation>
    </message>
    <message>
        <source>the frequency %1 is no number</source>
        <translation>die Frequenz %1 ist keine Zahl</translation>
    </message>
    <message>
        <source>no MODE</source>
        <translation>kein MODE</translation>
    </message>
    <message>
        <source>mode %1 is none of ours</source>
        <translation>die Betriebsart %1 kennt das Logbuch nicht</translation>
    </message>
    <message>
        <source>is no date</source>
        <translation>ist kein Datum</translation>
    </message>
    <message>
        <source>no DARC_DOK</source>
        <translation>kein DARC_DOK</translation>
    </message>
    <message>
        <source>DOK %1 is not in the RUZ list</source>
        <translation>DOK %1 ist nicht in der RUZ-Liste</translation>
    </message>
    <message>
        <source>no CALL</source>
        <translation>kein CALL</translation>
    </message>
    <message>
        <source>no QSO_DATE</source>
        <translation>kein QSO_DATE</translation>
    </message>
    <message>
        <source>QSO_DATE %1 %2</source>
        <translation>QSO_DATE %1 %2</translation>
    </message>
    <message>
        <source>without CALL</source>
        <translation>ohne CALL</translation>
    </message>
    <message>
        <source>without DARC_DOK</source>
        <translation>ohne DARC_DOK</translation>
    </message>
    <message>
        <source>without QSO_DATE</source>
        <translation>ohne QSO_DATE</translation>
    </message>
    <message>
        <source>without BAND</source>
        <translation>ohne BAND</translation>
    </message>
    <message>
        <source>without MODE</source>
        <translation>ohne MODE</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>worked outside Germany</source>
        <translation>außerhalb Deutschlands gearbeitet</translation>
    </message>
</context>
<context>
    <name>ruz::ApplicationForms</name>
    <message>
        <source>Award Application</source>
        <translation>Diplomantrag</translation>
    </message>
    <message>
        <source>Award application of</source>
        <translation>Antrag auf das</translation>
    </message>
    <message>
        <source>DLD award</source>
        <translation>DLD</translation>
    </message>
    <message>
        <source>New application – endorsements:</source>
        <translation>Neuantrag – Nachträge:</translation>
    </message>
    <message>
        <source>Previously issued award No.:</source>
        <translation>Bisheriges Diplom Nr.:</translation>
    </message>
    <message>
        <source>Send to the award manager:</source>
        <translation>An den Diplommanager senden:</translation>
    </message>
    <message>
        <source>Please send the award to:</source>
        <translation>Bitte das Diplom senden an:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Rufz.</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Anschrift</translation>
    </message>
    <message>
        <source>ZIP, city</source>
        <translation>PLZ, Ort</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Fee enclosed:</source>
        <translation>Gebühr beigefügt:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dat.</translation>
    </message>
    <message>
        <source>QSL cards checked by:</source>
        <translation>QSL-Karten geprüft von:</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>Unterschrift:</translation>
    </message>
    <message>
        <source>Application for DLD Award</source>
        <translation>Antrag auf das DLD-Diplom</translation>
    </message>
    <message>
        <source>Applicant&apos;s name and address</source>
        <translation>Name und Anschrift des Antragstellers</translation>
    </message>
    <message>
        <source>Date of application</source>
        <translation>Datum des Antrags</translation>
    </message>
    <message>
        <source>Applicant&apos;s callsign</source>
        <translation>Rufzeichen des Antragstellers</translation>
    </message>
    <message>
        <source>Awards applied for:</source>
        <translation>Beantragte Diplome:</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Pkt.:</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>DOKs confirmed previously (list enclosed)</source>
        <translation>Bisher bestätigte DOKs (Liste liegt bei)</translation>
    </message>
    <message>
        <source>Newly confirmed DOKs</source>
        <translation>Neu bestätigte DOKs</translation>
    </message>
    <message>
        <source>Total number of confirmed DOKs</source>
        <translation>Gesamtzahl bestätigter DOKs</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Gebühr</translation>
    </message>
    <message>
        <source>enclosed in cash</source>
        <translation>bar beigefügt</translation>
    </message>
    <message>
        <source>paid by bank transfer</source>
        <translation>per Überweisung bezahlt</translation>
    </message>
    <message>
        <source>IRCs enclosed</source>
        <translation>IRCs beigefügt</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Zahlung</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Paid on:</source>
        <translation>Bezahlt am:</translation>
    </message>
    <message>
        <source>Reference:</source>
        <translation>Zweck:</translation>
    </message>
    <message>
        <source>I declare that all contacts were made as the rules of the award ask.</source>
        <translation>Ich erkläre, dass alle Verbindungen nach den Regeln des Diploms zustande kamen.</translation>
    </message>
    <message>
        <source>Applicant&apos;s signature</source>
        <translation>Unterschrift des Antragstellers</translation>
    </message>
    <message>
        <source>Please enclose the list of QSOs.</source>
        <translation>Bitte die QSO-Liste beilegen.</translation>
    </message>
    <message>
        <source>NO.</source>
        <translation>NR.</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>RUFZEICHEN</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATUM</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>BAND</source>
        <translation>BAND</translation>
    </message>
    <message>
        <source>REMARKS</source>
        <translation>BEMERKUNGEN</translation>
    </message>
    <message>
        <source>RUZ</source>
        <translation>DOK</translation>
    </message>
</context>
<context>
    <name>ruz::ApplicationPrintout</name>
    <message>
        <source>Class: DLD %1    %2: %3</source>
        <translation>Klasse: DLD %1    %2: %3</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>e-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Printed on </source>
        <translation>Gedruckt am </translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>DLD award application</source>
        <translation>DLD-Diplomantrag</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>GERMANY</source>
        <translation>DEUTSCHLAND</translation>
    </message>
</context>
<context>
    <name>ruz::AwardWindow</name>
    <message>
        <source>DLD Diplome Print</source>
        <translation>DLD-Diplomantrag drucken</translation>
    </message>
    <message>
        <source>C = Claimed,  T = To claim, * = Not enough RUZ to claim</source>
        <translation>C = beantragt,  T = beantragbar,  * = zu wenige DOKs</translation>
    </message>
    <message>
        <source>Awards to claim (max 5)</source>
        <translation>Zu beantragen (max. 5)</translation>
    </message>
    <message>
        <source>Select to modify</source>
        <translation>Zum Ändern auswählen</translation>
    </message>
    <message>
        <source>New Application</source>
        <translation>Neuantrag</translation>
    </message>
    <message>
        <source>Endorsement</source>
        <translation>Nachtrag</translation>
    </message>
    <message>
        <source>&amp;Choose the award</source>
        <translation>Diplom &amp;auswählen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Prepare</source>
        <translation>Vorbereiten</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Reading the applications...</source>
        <translation>Anträge werden gelesen...</translation>
    </message>
    <message>
        <source>DLD application %1</source>
        <translation>DLD-Antrag %1</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Als PDF speichern...</translation>
    </message>
    <message>
        <source>Save the application as PDF</source>
        <translation>Antrag als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>&amp;Granted</source>
        <translation>&amp;Erteilt</translation>
    </message>
    <message>
        <source>Granted</source>
        <translation>Erteilt</translation>
    </message>
    <message>
        <source>Mark the selected award as granted: it and its lower classes become claimed, and the QSOs its application lists accredited</source>
        <translation>Das gewählte Diplom als erteilt markieren: es und seine niedrigeren Klassen werden beantragt, und die QSOs, die sein Antrag listet, anerkannt</translation>
    </message>
    <message>
        <source>Backing up the logbook...</source>
        <translation>Das Logbuch wird gesichert...</translation>
    </message>
    <message>
        <source>Marking the award as granted...</source>
        <translation>Das Diplom wird als erteilt markiert...</translation>
    </message>
    <message>
        <source>Nothing was marked; the logbook is as it was.</source>
        <translation>Nichts wurde markiert; das Logbuch ist, wie es war.</translation>
    </message>
    <message>
        <source>%1 is marked as claimed, and its %2 QSOs are accredited.

Restoring the dated backup %3 undoes it.</source>
        <translation>%1 ist als beantragt markiert, und seine %2 QSOs sind anerkannt.

Das Zurückspielen der datierten Sicherung %3 macht es rückgängig.</translation>
    </message>
    <message>
        <source>&amp;Prepare</source>
        <translation>&amp;Vorbereiten</translation>
    </message>
    <message>
        <source>Award classes by band and mode</source>
        <translation>Diplomklassen nach Band und Betriebsart</translation>
    </message>
    <message>
        <source>Awards to apply for</source>
        <translation>Zu beantragende Diplome</translation>
    </message>
    <message>
        <source>Kind of application</source>
        <translation>Art des Antrags</translation>
    </message>
</context>
<context>
    <name>ruz::Awards</name>
    <message>
        <source>You can claim 5 awards max each time!</source>
        <translation>Pro Antrag können höchstens 5 Diplome beantragt werden!</translation>
    </message>
    <message>
        <source>This Award has been already claimed</source>
        <translation>Dieses Diplom wurde bereits beantragt</translation>
    </message>
    <message>
        <source>You have not enough DOKs confirmed in order to claim this Award</source>
        <translation>Für dieses Diplom haben Sie nicht genug bestätigte DOKs</translation>
    </message>
    <message>
        <source>DLD %1 on %2 MHz</source>
        <translation>DLD %1 auf %2 MHz</translation>
    </message>
    <message>
        <source>DLD %1 in %2</source>
        <translation>DLD %1 in der Betriebsart %2</translation>
    </message>
    <message>
        <source>Mark %1 as claimed and accredit its %2 listed QSOs?</source>
        <translation>%1 als beantragt markieren und seine %2 gelisteten QSOs anerkennen?</translation>
    </message>
    <message>
        <source>A dated backup is made first: restoring it undoes the mark.</source>
        <translation>Zuvor wird eine datierte Sicherung angelegt: ihr Zurückspielen macht die Markierung rückgängig.</translation>
    </message>
</context>
<context>
    <name>ruz::Backup</name>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 cannot be put in place.</source>
        <translation>%1 kann nicht an seinen Platz gebracht werden.</translation>
    </message>
    <message>
        <source>The leftover %1 of an earlier run cannot be removed.</source>
        <translation>Der Rest %1 eines früheren Laufs kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>%1 cannot replace %2.</source>
        <translation>%1 kann %2 nicht ersetzen.</translation>
    </message>
    <message>
        <source>Not enough data to backup!</source>
        <translation>Zu wenige Daten für eine Sicherung!</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be created.</source>
        <translation>Der Sicherungsordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be replaced.</source>
        <translation>%1 kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>There is no backup %1.</source>
        <translation>Die Sicherung %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The backup %1 is damaged: it is no longer the file that was backed up.</source>
        <translation>Die Sicherung %1 ist beschädigt: Sie ist nicht mehr die gesicherte Datei.</translation>
    </message>
    <message>
        <source>%1 is no copy in the backup folder that can be restored (log-YYYY-MM-DD-HHMMSS.mdb, log-before-restore.mdb).</source>
        <translation>%1 ist keine Kopie im Sicherungsordner, die sich wiederherstellen lässt (log-YYYY-MM-DD-HHMMSS.mdb, log-before-restore.mdb).</translation>
    </message>
    <message>
        <source>The backup %1 cannot be opened: the password is wrong, or the file is not a logbook or is damaged.</source>
        <translation>Die Sicherung %1 lässt sich nicht öffnen: Das Passwort ist falsch, oder die Datei ist kein Logbuch oder ist beschädigt.</translation>
    </message>
    <message>
        <source>The backup %1 is damaged or is not a logbook.</source>
        <translation>Die Sicherung %1 ist beschädigt oder kein Logbuch.</translation>
    </message>
    <message>
        <source>The backup %1 could not be checked: its copy %2 could not be read.</source>
        <translation>Die Sicherung %1 konnte nicht geprüft werden: Ihre Kopie %2 ließ sich nicht lesen.</translation>
    </message>
    <message>
        <source>The backup %1 is damaged: its check found a problem.</source>
        <translation>Die Sicherung %1 ist beschädigt: Ihre Prüfung hat einen Fehler gefunden.</translation>
    </message>
    <message>
        <source>The backup %1 is damaged: its check found %2 problems.</source>
        <translation>Die Sicherung %1 ist beschädigt: Ihre Prüfung hat %2 Fehler gefunden.</translation>
    </message>
    <message>
        <source>The backup %1 was made, but its dated copy could not be kept: %2</source>
        <translation>Die Sicherung %1 wurde angelegt, aber ihre datierte Kopie konnte nicht behalten werden: %2</translation>
    </message>
    <message>
        <source>The backup %1 cannot be read: you may not read it.</source>
        <translation>Die Sicherung %1 lässt sich nicht lesen: Sie dürfen sie nicht lesen.</translation>
    </message>
    <message>
        <source>The backup folder %1 is read-only: the logbook the restore would replace cannot be kept there as %2, so nothing was restored.</source>
        <translation>Der Sicherungsordner %1 ist schreibgeschützt: Das Logbuch, das die Wiederherstellung ersetzen würde, kann dort nicht als %2 aufbewahrt werden; daher wurde nichts wiederhergestellt.</translation>
    </message>
    <message>
        <source> A program was writing to it when it stopped: its journal %1 lies beside it.</source>
        <translation> Ein Programm hat in sie geschrieben, als es abbrach: Sein Journal %1 liegt daneben.</translation>
    </message>
    <message>
        <source>The journal %1 beside the backup was left by a program that was writing to the backup when it stopped. It was not played back: the backup is the very file that was backed up, and it was restored as it was made.</source>
        <translation>Das Journal %1 neben der Sicherung stammt von einem Programm, das in die Sicherung schrieb, als es abbrach. Es wurde nicht eingespielt: Die Sicherung ist genau die Datei, die gesichert wurde, und wurde so wiederhergestellt, wie sie angelegt wurde.</translation>
    </message>
    <message>
        <source>The journal %1 beside the backup was left by a program that was writing to the backup when it stopped. The change it cut short was undone in the restored logbook; the backup and its journal were left as they are.</source>
        <translation>Das Journal %1 neben der Sicherung stammt von einem Programm, das in die Sicherung schrieb, als es abbrach. Die abgebrochene Änderung wurde im wiederhergestellten Logbuch rückgängig gemacht; die Sicherung und ihr Journal blieben, wie sie sind.</translation>
    </message>
</context>
<context>
    <name>ruz::BackupChooser</name>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>Last backup (log.mdb)</source>
        <translation>Letzte Sicherung (log.mdb)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Choose the backup to restore:</source>
        <translation>Wählen Sie die Sicherung zum Wiederherstellen:</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Undo the last restore</source>
        <translation>Letzte Wiederherstellung rückgängig machen</translation>
    </message>
    <message>
        <source>%1 QSOs</source>
        <translation>%1 QSOs</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ruz::BandTables</name>
    <message>
        <source>The band and mode tables could not be rebuilt; none of them was changed.
%1</source>
        <translation>Die Band- und Betriebsarttabellen konnten nicht neu aufgebaut werden; keine wurde geändert.
%1</translation>
    </message>
    <message>
        <source>Updating %1 MHz</source>
        <translation>%1 MHz wird aktualisiert</translation>
    </message>
    <message>
        <source>Updating %1 Mode</source>
        <translation>Betriebsart %1 wird aktualisiert</translation>
    </message>
</context>
<context>
    <name>ruz::Compaction</name>
    <message>
        <source>The leftover %1 of an earlier compaction cannot be removed.</source>
        <translation>Der Rest %1 einer früheren Komprimierung kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The logbook holds views or triggers the compaction does not copy: %1</source>
        <translation>Das Logbuch enthält Sichten oder Trigger, die die Komprimierung nicht kopiert: %1</translation>
    </message>
    <message>
        <source>The compacted copy %1 failed its check: %2</source>
        <translation>Die komprimierte Kopie %1 hat die Prüfung nicht bestanden: %2</translation>
    </message>
    <message>
        <source>The compacted copy %1 does not hold the same rows as the logbook.</source>
        <translation>Die komprimierte Kopie %1 enthält nicht dieselben Zeilen wie das Logbuch.</translation>
    </message>
    <message>
        <source>%1 cannot replace %2.</source>
        <translation>%1 kann %2 nicht ersetzen.</translation>
    </message>
    <message>
        <source>The logbook %1 is damaged in a way compacting cannot mend: its table %2 holds rows that its rules refuse.</source>
        <translation>Das Logbuch %1 ist so beschädigt, dass das Komprimieren es nicht beheben kann: Seine Tabelle %2 enthält Zeilen, die ihre Regeln nicht zulassen.</translation>
    </message>
    <message>
        <source>The logbook %1 could not be compacted: in the compacted copy the index %2 holds %3 entries for the %4 rows of the table %5.</source>
        <translation>Das Logbuch %1 konnte nicht komprimiert werden: In der komprimierten Kopie enthält der Index %2 %3 Einträge für die %4 Zeilen der Tabelle %5.</translation>
    </message>
</context>
<context>
    <name>ruz::DesktopKeyring</name>
    <message>
        <source>no answer within %1 seconds</source>
        <translation>keine Antwort innerhalb von %1 Sekunden</translation>
    </message>
    <message>
        <source>no keyring</source>
        <translation>kein Schlüsselbund</translation>
    </message>
</context>
<context>
    <name>ruz::DetailWindow</name>
    <message>
        <source>CALL</source>
        <translation>RUFZEICHEN</translation>
    </message>
    <message>
        <source>MODO</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATUM</translation>
    </message>
    <message>
        <source>RUZ</source>
        <translation>DOK</translation>
    </message>
</context>
<context>
    <name>ruz::DisplayFormat</name>
    <message>
        <source>(no longer issued)</source>
        <translation>(nicht mehr ausgegeben)</translation>
    </message>
</context>
<context>
    <name>ruz::DistrictWindow</name>
    <message>
        <source>confirmed</source>
        <translation>bestätigt</translation>
    </message>
    <message>
        <source>worked</source>
        <translation>gearbeitet</translation>
    </message>
    <message>
        <source>not worked</source>
        <translation>nicht gearbeitet</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source> - Total </source>
        <translation> - Gesamt </translation>
    </message>
</context>
<context>
    <name>ruz::DokList</name>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source> (special)</source>
        <translation> (Sonder-DOK)</translation>
    </message>
    <message>
        <source>  and %1 more</source>
        <translation>  und %1 weitere</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>no DOK</source>
        <translation>kein DOK</translation>
    </message>
    <message>
        <source>DOK %1 again (first on line %2)</source>
        <translation>DOK %1 doppelt (zuerst in Zeile %2)</translation>
    </message>
    <message>
        <source>DOKs in the file: %1</source>
        <translation>DOKs in der Datei: %1</translation>
    </message>
    <message>
        <source>The file holds no DOK; the RUZ list stays as it is.</source>
        <translation>Die Datei enthält keinen DOK; die RUZ-Liste bleibt unverändert.</translation>
    </message>
    <message>
        <source>To be added: %1</source>
        <translation>Hinzuzufügen: %1</translation>
    </message>
    <message>
        <source>Names to be brought up to date: %1</source>
        <translation>Zu aktualisierende Namen: %1</translation>
    </message>
    <message>
        <source>To be noted as no longer issued: %1</source>
        <translation>Als nicht mehr ausgegeben zu vermerken: %1</translation>
    </message>
    <message>
        <source>Unchanged: %1</source>
        <translation>Unverändert: %1</translation>
    </message>
    <message>
        <source>Lines skipped: %1</source>
        <translation>Übersprungene Zeilen: %1</translation>
    </message>
    <message>
        <source>The RUZ list was already up to date; nothing was changed.</source>
        <translation>Die RUZ-Liste war schon aktuell; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>line %1: longer than %2 KB, which no line of a DOK list is</source>
        <translation>Zeile %1: länger als %2 KB, was keine Zeile einer DOK-Liste ist</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no DOK (letters, digits and hyphens, at most %2)</source>
        <translation>„%1“ ist kein DOK (Buchstaben, Ziffern und Bindestriche, höchstens %2)</translation>
    </message>
    <message>
        <source>DOK %1 without a callsign and the dates it was valid</source>
        <translation>DOK %1 ohne Rufzeichen und Gültigkeitsdaten</translation>
    </message>
    <message>
        <source>DOK %1 for a callsign longer than %2</source>
        <translation>DOK %1 für ein Rufzeichen länger als %2</translation>
    </message>
    <message>
        <source>DOK %1 valid to a day before it is valid from</source>
        <translation>DOK %1 gilt bis zu einem Tag vor seinem Beginn</translation>
    </message>
    <message>
        <source>Most lines of the file are no DOK (%1 of %2): it is no DOK list, and the RUZ list stays as it is.</source>
        <translation>Die meisten Zeilen der Datei sind kein DOK (%1 von %2): Sie ist keine DOK-Liste, und die RUZ-Liste bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>ab %1</translation>
    </message>
    <message>
        <source>%1 was valid %2</source>
        <translation>%1 galt %2</translation>
    </message>
    <message>
        <source>Special DOKs in the file: %1</source>
        <translation>Sonder-DOKs in der Datei: %1</translation>
    </message>
    <message>
        <source>Special DOKs whose dates are kept anew: %1</source>
        <translation>Sonder-DOKs mit neu übernommenen Gültigkeitsdaten: %1</translation>
    </message>
    <message>
        <source>Issued again: %1</source>
        <translation>Wieder ausgegeben: %1</translation>
    </message>
    <message>
        <source>Warning: %1 of the %2 DOKs this list speaks for would be noted as no longer issued, more than a tenth. Is the file the whole list?
</source>
        <translation>Achtung: %1 der %2 DOKs, für die diese Liste steht, würden als nicht mehr ausgegeben vermerkt, mehr als ein Zehntel. Ist die Datei die ganze Liste?
</translation>
    </message>
    <message>
        <source>Note %1 DOKs the file lacks as no longer issued? Their QSOs stay and keep counting.</source>
        <translation>%1 DOKs, die in der Datei fehlen, als nicht mehr ausgegeben vermerken? Ihre QSOs bleiben und zählen weiter.</translation>
    </message>
    <message>
        <source>The RUZ list was updated: %1 DOKs added, %2 names brought up to date, %3 DOKs noted as no longer issued, %4 issued again; %5 unchanged.</source>
        <translation>Die RUZ-Liste wurde aktualisiert: %1 DOKs hinzugefügt, %2 Namen aktualisiert, %3 DOKs als nicht mehr ausgegeben vermerkt, %4 wieder ausgegeben; %5 unverändert.</translation>
    </message>
</context>
<context>
    <name>ruz::DokListEditor</name>
    <message>
        <source>Add new RUZ</source>
        <translation>Neuen DOK hinzufügen</translation>
    </message>
    <message>
        <source>Special RUZ</source>
        <translation>Sonder-DOK</translation>
    </message>
    <message>
        <source>QT&amp;H</source>
        <translation>QT&amp;H</translation>
    </message>
    <message>
        <source>&amp;Save and Exit</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>E&amp;xit without saving</source>
        <translation>&amp;Nicht speichern</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Please write the RUZ you want to remove.</source>
        <translation>Bitte den DOK eingeben, der entfernt werden soll.</translation>
    </message>
    <message>
        <source>Remove the RUZ %1 from the RUZ list?</source>
        <translation>Den DOK %1 aus der RUZ-Liste entfernen?</translation>
    </message>
    <message>
        <source>The RUZ %1 was removed from the RUZ list.</source>
        <translation>Der DOK %1 wurde aus der RUZ-Liste entfernt.</translation>
    </message>
    <message>
        <source>The RUZ list could not be read again.</source>
        <translation>Die DOK-Liste konnte nicht neu gelesen werden.</translation>
    </message>
</context>
<context>
    <name>ruz::DokListWindow</name>
    <message>
        <source>DOK lists (*.csv *.txt *.CSV *.TXT);;All files (*)</source>
        <translation>DOK-Listen (*.csv *.txt *.CSV *.TXT);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Update DOK list</source>
        <translation>DOK-Liste aktualisieren</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Show the changes</source>
        <translation>Änderungen &amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Update the RUZ list</source>
        <translation>RUZ-Liste &amp;aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Choose the DOK list file.</source>
        <translation>Wählen Sie die Datei mit der DOK-Liste.</translation>
    </message>
    <message>
        <source>There is no file %1.</source>
        <translation>Die Datei %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>The RUZ list was not changed.
%1</source>
        <translation>Die RUZ-Liste wurde nicht geändert.
%1</translation>
    </message>
    <message>
        <source>The RUZ list was updated, but the lists could not be read again.
%1</source>
        <translation>Die RUZ-Liste wurde aktualisiert, aber die Listen konnten nicht neu gelesen werden.
%1</translation>
    </message>
    <message>
        <source>Changes to the RUZ list</source>
        <translation>Änderungen der DOK-Liste</translation>
    </message>
    <message>
        <source>&amp;Kind of list:</source>
        <translation>Art der &amp;Liste:</translation>
    </message>
    <message>
        <source>Found by its shape</source>
        <translation>An ihrer Form erkannt</translation>
    </message>
    <message>
        <source>Regular DOK list</source>
        <translation>Reguläre DOK-Liste</translation>
    </message>
    <message>
        <source>Special-DOK list</source>
        <translation>Sonder-DOK-Liste</translation>
    </message>
    <message>
        <source>A text file with one DOK a line, CSV with ; , or tab, or the DARC&apos;s special-DOK list: what it changes in the RUZ list is shown here before anything is written.</source>
        <translation>Eine Textdatei mit einem DOK je Zeile, CSV mit ; , oder Tabulator oder die Sonder-DOK-Liste des DARC: Was sie an der RUZ-Liste ändert, steht hier, bevor etwas geschrieben wird.</translation>
    </message>
</context>
<context>
    <name>ruz::EarlierDoks</name>
    <message>
        <source>%1 (QSOs: %2)</source>
        <translation>%1 (QSOs: %2)</translation>
    </message>
    <message>
        <source>%1 was logged before with DOK %2. Save the QSO with DOK %3?</source>
        <translation>%1 wurde früher mit DOK %2 geloggt. Das QSO mit DOK %3 speichern?</translation>
    </message>
</context>
<context>
    <name>ruz::EntryPanel</name>
    <message>
        <source>&amp;RUZ</source>
        <translation>&amp;RUZ</translation>
    </message>
    <message>
        <source>&amp;Mhz</source>
        <translation>&amp;MHz</translation>
    </message>
    <message>
        <source>M&amp;ode</source>
        <translation>M&amp;ode</translation>
    </message>
    <message>
        <source>Ca&amp;llsign</source>
        <translation>Ru&amp;fz.</translation>
    </message>
    <message>
        <source>D&amp;ate (dd/mm/yyy)</source>
        <translation>D&amp;atum (TT/MM/JJJJ)</translation>
    </message>
    <message>
        <source>Click to enter the date</source>
        <translation>Klicken, um das Datum einzugeben</translation>
    </message>
    <message>
        <source>Q&amp;TH</source>
        <translation>Q&amp;TH</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source> Registra i dati </source>
        <translation> Daten speichern </translation>
    </message>
    <message>
        <source>Local Time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Double Click to edit</source>
        <translation>Doppelklick zum Bearbeiten</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>RUFZEICHEN</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATUM</translation>
    </message>
    <message>
        <source>NEW RUZ</source>
        <translation>NEUER DOK</translation>
    </message>
    <message>
        <source>RUZ Already confirmed</source>
        <translation>DOK schon bestätigt</translation>
    </message>
    <message>
        <source>This RUZ does not exists or typing error</source>
        <translation>Diesen DOK gibt es nicht, oder Tippfehler</translation>
    </message>
    <message>
        <source>(Press &apos;Return&apos; to add)</source>
        <translation>(Eingabe = hinzufügen)</translation>
    </message>
    <message>
        <source>This RUZ does not exists or typing error?
Do you want to add it, right now?</source>
        <translation>Diesen DOK gibt es nicht, oder ein Tippfehler?
Möchten Sie ihn jetzt hinzufügen?</translation>
    </message>
    <message>
        <source>This RUZ has been already Confirmed on this Band/Mode.
Would you like to save anyway ?</source>
        <translation>Dieser DOK ist auf diesem Band / in dieser Betriebsart schon bestätigt.
Trotzdem speichern?</translation>
    </message>
    <message>
        <source>This RUZ has been already Accredited on this Band/Mode.</source>
        <translation>Dieser DOK ist auf diesem Band / in dieser Betriebsart schon anerkannt.</translation>
    </message>
    <message>
        <source>The QSO was not saved.</source>
        <translation>Das QSO wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The QSO was saved, but the lists could not be read again.</source>
        <translation>Das QSO wurde gespeichert, aber die Listen konnten nicht neu gelesen werden.</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>Conf.</source>
        <translation>Best.</translation>
    </message>
    <message>
        <source>RUZ</source>
        <translation>DOK</translation>
    </message>
    <message>
        <source>The QSO with %1 is not saved. Save it?</source>
        <translation>Das QSO mit %1 ist nicht gespeichert. Speichern?</translation>
    </message>
    <message>
        <source>The QSO with RUZ %1 is not saved. Save it?</source>
        <translation>Das QSO mit DOK %1 ist nicht gespeichert. Speichern?</translation>
    </message>
    <message>
        <source>The QSO you typed is not saved. Save it?</source>
        <translation>Das eingegebene QSO ist nicht gespeichert. Speichern?</translation>
    </message>
    <message>
        <source>Replace the QSO with %1 of %2 on %3 MHz %4?</source>
        <translation>Das QSO mit %1 vom %2 auf %3 MHz %4 ersetzen?</translation>
    </message>
    <message>
        <source>Yes replaces it, No keeps both QSOs, Cancel saves nothing.</source>
        <translation>Ja ersetzt es, Nein behält beide QSOs, Abbrechen speichert nichts.</translation>
    </message>
    <message>
        <source>RUZ list</source>
        <translation>DOK-Liste</translation>
    </message>
    <message>
        <source>QSOs</source>
        <translation>QSO-Liste</translation>
    </message>
    <message>
        <source>%1.
The QSO counts all the same. Save it?</source>
        <translation>%1.
Das QSO zählt trotzdem. Speichern?</translation>
    </message>
</context>
<context>
    <name>ruz::FreshLogbook</name>
    <message>
        <source>The built-in list %1 cannot be read.</source>
        <translation>Die eingebaute Liste %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 exists already; it is left as it is.</source>
        <translation>%1 gibt es schon; es bleibt unverändert.</translation>
    </message>
    <message>
        <source>%1 cannot be written.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ruz::Germany</name>
    <message>
        <source>worked outside Germany: %1</source>
        <translation>außerhalb Deutschlands gearbeitet: %1</translation>
    </message>
    <message>
        <source>prefix %1</source>
        <translation>Präfix %1</translation>
    </message>
    <message>
        <source>%1: %2.
A DOK counts only for a station in Germany. Save the QSO all the same?</source>
        <translation>%1: %2.
Ein DOK zählt nur für eine Station in Deutschland. Das QSO trotzdem speichern?</translation>
    </message>
</context>
<context>
    <name>ruz::HelpWindow</name>
    <message>
        <source>RUZ Help</source>
        <translation>RUZ-Hilfe</translation>
    </message>
    <message>
        <source>&amp;UTILITY</source>
        <translation>&amp;EXTRAS</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Help on the RUZ lists</source>
        <translation>Hilfe zu den DOK-Listen</translation>
    </message>
    <message>
        <source>Help on entering QSOs</source>
        <translation>Hilfe zur Eingabe der QSOs</translation>
    </message>
    <message>
        <source>Help on the utilities</source>
        <translation>Hilfe zu den Extras</translation>
    </message>
</context>
<context>
    <name>ruz::LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>S&amp;prache</translation>
    </message>
    <message>
        <source>&amp;System&apos;s language</source>
        <translation>Sprache des &amp;Systems</translation>
    </message>
    <message>
        <source>The setting could not be written to ruz.ini.</source>
        <translation>Die Einstellung konnte nicht in ruz.ini geschrieben werden.</translation>
    </message>
    <message>
        <source>The language changes when RUZ starts the next time.</source>
        <translation>Die Sprache wechselt beim nächsten Start von RUZ.</translation>
    </message>
</context>
<context>
    <name>ruz::LogbookFileCommands</name>
    <message>
        <source>The logbook cannot be opened again.
%1
RUZ ends now.</source>
        <translation>Das Logbuch kann nicht wieder geöffnet werden.
%1
RUZ wird jetzt beendet.</translation>
    </message>
    <message>
        <source>Going to delete this QSO with RUZ </source>
        <translation>Dieses QSO wird gelöscht, DOK </translation>
    </message>
    <message>
        <source>
Are you sure ?</source>
        <translation>
Sind Sie sicher?</translation>
    </message>
    <message>
        <source>The QSO was not deleted.</source>
        <translation>Das QSO wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Compacting the logbook...</source>
        <translation>Das Logbuch wird komprimiert...</translation>
    </message>
    <message>
        <source>The logbook could not be compacted; it is as it was%1.</source>
        <translation>Das Logbuch konnte nicht komprimiert werden; es ist unverändert%1.</translation>
    </message>
    <message>
        <source>, without the deleted QSO</source>
        <translation>, ohne das gelöschte QSO</translation>
    </message>
    <message>
        <source>The QSO was deleted, but the lists could not be read again.</source>
        <translation>Das QSO wurde gelöscht, aber die Listen konnten nicht neu gelesen werden.</translation>
    </message>
    <message>
        <source>This function should be used only if you have serious problems with your database.
Do you want to exit now?</source>
        <translation>Diese Funktion ist nur für ernste Probleme mit der Datenbank gedacht.
Möchten Sie RUZ jetzt beenden?</translation>
    </message>
    <message>
        <source>%1 could not be started. RUZ keeps running.</source>
        <translation>%1 konnte nicht gestartet werden. RUZ läuft weiter.</translation>
    </message>
    <message>
        <source>Not enough data to backup!</source>
        <translation>Zu wenige Daten für eine Sicherung!</translation>
    </message>
    <message>
        <source>Do you like really to backup your data ?</source>
        <translation>Möchten Sie Ihre Daten wirklich sichern?</translation>
    </message>
    <message>
        <source>Backing up the logbook...</source>
        <translation>Das Logbuch wird gesichert...</translation>
    </message>
    <message>
        <source>The backup failed; the earlier backup is kept as it was.</source>
        <translation>Die Sicherung ist fehlgeschlagen; die frühere Sicherung bleibt erhalten.</translation>
    </message>
    <message>
        <source>Backup has been successfully done in ..\Backup Directory!</source>
        <translation>Die Sicherung im Ordner „backup“ des Logbuchordners war erfolgreich!</translation>
    </message>
    <message>
        <source>Looking for changed QSOs...</source>
        <translation>Geänderte QSOs werden gesucht...</translation>
    </message>
    <message>
        <source>The backup at the end failed; the earlier backups are kept as they were.
</source>
        <translation>Die Sicherung beim Beenden ist fehlgeschlagen; die früheren Sicherungen bleiben erhalten.
</translation>
    </message>
    <message>
        <source>No data to restore!</source>
        <translation>Keine Daten zum Wiederherstellen!</translation>
    </message>
    <message>
        <source>No files to restore !</source>
        <translation>Keine Dateien zum Wiederherstellen!</translation>
    </message>
    <message>
        <source>Reading the backups...</source>
        <translation>Die Sicherungen werden gelesen...</translation>
    </message>
    <message>
        <source>Do you like to restore your data 

from %1 to %2 ?

You will loose data from the last backup !</source>
        <translation>Möchten Sie Ihre Daten 

von %1 auf %2 zurücksetzen?

Daten seit der letzten Sicherung gehen verloren!</translation>
    </message>
    <message>
        <source>Do you really like to restore your data ?

You will loose data from the last backup !</source>
        <translation>Möchten Sie Ihre Daten wirklich wiederherstellen?

Daten seit der letzten Sicherung gehen verloren!</translation>
    </message>
    <message>
        <source>Restoring the logbook...</source>
        <translation>Das Logbuch wird wiederhergestellt...</translation>
    </message>
    <message>
        <source>The restore failed; the logbook is as it was.</source>
        <translation>Die Wiederherstellung ist fehlgeschlagen; das Logbuch ist unverändert.</translation>
    </message>
    <message>
        <source>You restored successfully your data!</source>
        <translation>Ihre Daten wurden erfolgreich wiederhergestellt!</translation>
    </message>
    <message>
        <source>Undoing the last restore puts back the logbook it replaced, as it was on %1: the restored logbook and every QSO entered or changed in it since are replaced.</source>
        <translation>Das Rückgängigmachen der letzten Wiederherstellung holt das Logbuch zurück, das sie ersetzt hat, so wie es am %1 war: Das wiederhergestellte Logbuch und jedes seither darin eingegebene oder geänderte QSO werden ersetzt.</translation>
    </message>
    <message>
        <source>Restoring the copy of %1 replaces the logbook: every QSO entered or changed since then is lost.</source>
        <translation>Die Wiederherstellung der Kopie vom %1 ersetzt das Logbuch: Jedes seither eingegebene oder geänderte QSO geht verloren.</translation>
    </message>
    <message>
        <source>Do you like to restore your data 

from %1 to %2 ?

%3

%4</source>
        <translation>Möchten Sie Ihre Daten 

von %1 auf %2 zurücksetzen?

%3

%4</translation>
    </message>
    <message>
        <source>The logbook it replaces is kept: &quot;Undo the last restore&quot; puts it back.</source>
        <translation>Das ersetzte Logbuch bleibt erhalten: „Letzte Wiederherstellung rückgängig machen“ holt es zurück.</translation>
    </message>
    <message>
        <source>Do you really like to restore your data ?

%1</source>
        <translation>Möchten Sie Ihre Daten wirklich wiederherstellen?

%1</translation>
    </message>
    <message>
        <source>Changing the password...</source>
        <translation>Das Passwort wird geändert...</translation>
    </message>
    <message>
        <source>The password could not be changed.</source>
        <translation>Das Passwort konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>Some files have the new password already: the next start of RUZ finishes the change.</source>
        <translation>Einige Dateien haben schon das neue Passwort: Der nächste Start von RUZ schließt die Änderung ab.</translation>
    </message>
</context>
<context>
    <name>ruz::LogbookLock</name>
    <message>
        <source>The logbook folder %1 cannot be written: the folder or its drive is read-only, or you may not write there.</source>
        <translation>In den Logbuchordner %1 kann nicht geschrieben werden: Der Ordner oder sein Laufwerk ist schreibgeschützt, oder Sie dürfen dort nicht schreiben.</translation>
    </message>
    <message>
        <source>The logbook folder %1 cannot be written: a file written there could not be stored (the disk may be full).</source>
        <translation>In den Logbuchordner %1 kann nicht geschrieben werden: Eine dort geschriebene Datei konnte nicht gespeichert werden (der Datenträger ist vielleicht voll).</translation>
    </message>
</context>
<context>
    <name>ruz::LogbookSession</name>
    <message>
        <source>The logbook is not open.</source>
        <translation>Das Logbuch ist nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>ruz::MainWindow</name>
    <message>
        <source>Exit | Application terminate</source>
        <translation>Beenden | Programm beenden</translation>
    </message>
    <message>
        <source>Close this panel| Exit QSO management</source>
        <translation>Diese Ansicht schließen| QSO-Verwaltung verlassen</translation>
    </message>
    <message>
        <source>Close | Exit RUZ management</source>
        <translation>Schließen | DOK-Verwaltung verlassen</translation>
    </message>
    <message>
        <source>Refresh &amp;Data</source>
        <translation>&amp;Daten aktualisieren</translation>
    </message>
    <message>
        <source> Refresh | Refresh all data and recalculate the score</source>
        <translation> Aktualisieren | Alle Daten aktualisieren und den Punktestand neu berechnen</translation>
    </message>
    <message>
        <source>RUZ Diplome</source>
        <translation>RUZ – DLD-Diplom</translation>
    </message>
    <message>
        <source>&amp;QSO</source>
        <translation>&amp;QSO</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>| Insert a new QSO</source>
        <translation>| Ein neues QSO eingeben</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Ändern</translation>
    </message>
    <message>
        <source>| Modify data of a QSO</source>
        <translation>| Die Daten eines QSOs ändern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>| Delete QSO</source>
        <translation>| QSO löschen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>| Save QSO</source>
        <translation>| QSO speichern</translation>
    </message>
    <message>
        <source>DO&amp;K</source>
        <translation>DO&amp;K</translation>
    </message>
    <message>
        <source>&amp;Management</source>
        <translation>&amp;Verwaltung</translation>
    </message>
    <message>
        <source>&amp;Request</source>
        <translation>&amp;Antrag</translation>
    </message>
    <message>
        <source>R&amp;ules</source>
        <translation>&amp;Regeln</translation>
    </message>
    <message>
        <source>Ma&amp;P</source>
        <translation>&amp;Karte</translation>
    </message>
    <message>
        <source>&amp;Summary</source>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>&amp;Needed DOKs</source>
        <translation>&amp;Fehlende DOKs</translation>
    </message>
    <message>
        <source>&amp;Utility</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>User &amp;Data</source>
        <translation>&amp;Benutzerdaten</translation>
    </message>
    <message>
        <source>&amp;Backup</source>
        <translation>&amp;Sichern</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Import ADIF...</source>
        <translation>ADIF &amp;importieren...</translation>
    </message>
    <message>
        <source>| Import QSOs from an ADIF file</source>
        <translation>| QSOs aus einer ADIF-Datei importieren</translation>
    </message>
    <message>
        <source>&amp;Export ADIF...</source>
        <translation>ADIF &amp;exportieren...</translation>
    </message>
    <message>
        <source>| Export every QSO to an ADIF file</source>
        <translation>| Alle QSOs in eine ADIF-Datei exportieren</translation>
    </message>
    <message>
        <source>&amp;Update DOK list…</source>
        <translation>DOK-Liste a&amp;ktualisieren…</translation>
    </message>
    <message>
        <source>Backup at e&amp;xit</source>
        <translation>Sichern beim Been&amp;den</translation>
    </message>
    <message>
        <source>The setting could not be written to ruz.ini.</source>
        <translation>Die Einstellung konnte nicht in ruz.ini geschrieben werden.</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Töne</translation>
    </message>
    <message>
        <source>&amp;Compact and Repair Database</source>
        <translation>Datenbank komprimieren und &amp;reparieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;RUZ Help</source>
        <translation>&amp;RUZ-Hilfe</translation>
    </message>
    <message>
        <source>@ E&amp;mail-me</source>
        <translation>@ &amp;E-Mail an uns</translation>
    </message>
    <message>
        <source>My &amp;WEBsite</source>
        <translation>&amp;Unsere Webseite</translation>
    </message>
    <message>
        <source>DLD &amp;Official page</source>
        <translation>&amp;Offizielle DLD-Seite</translation>
    </message>
    <message>
        <source>What&apos;s &amp;new</source>
        <translation>&amp;Neuigkeiten</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber RUZ</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>| Esci dal programma </source>
        <translation>| Programm beenden </translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source> New QSO | Write a new QSO </source>
        <translation> Neues QSO | Ein neues QSO eingeben </translation>
    </message>
    <message>
        <source> Modify | Modify QSO&apos;S data </source>
        <translation> Ändern | Die Daten eines QSOs ändern </translation>
    </message>
    <message>
        <source>Delete | Delete QSO</source>
        <translation>Löschen | QSO löschen</translation>
    </message>
    <message>
        <source>Save | Save QSO&apos;s data</source>
        <translation>Speichern | Die Daten des QSOs speichern</translation>
    </message>
    <message>
        <source> DLD | DLD Management</source>
        <translation> DLD | DLD-Verwaltung</translation>
    </message>
    <message>
        <source> Request | DLD: Diplome request</source>
        <translation> Antrag | DLD: Diplom beantragen</translation>
    </message>
    <message>
        <source> Rules | DLD: Award Rules</source>
        <translation> Regeln | DLD: Diplomregeln</translation>
    </message>
    <message>
        <source> Summary |  Show the summary of your QSO by band/mode</source>
        <translation> Übersicht |  Ihre QSOs nach Band und Betriebsart</translation>
    </message>
    <message>
        <source> User Data | Write your personal data</source>
        <translation> Benutzerdaten | Ihre persönlichen Daten eingeben</translation>
    </message>
    <message>
        <source> Backup | Save files into Backup directory</source>
        <translation> Sichern | Die Dateien in den Sicherungsordner sichern</translation>
    </message>
    <message>
        <source> Restore | Restore data from Backup directory</source>
        <translation> Wiederherstellen | Die Daten aus dem Sicherungsordner wiederherstellen</translation>
    </message>
    <message>
        <source>Refresh &amp;Data: last on </source>
        <translation>&amp;Daten aktualisieren: zuletzt am </translation>
    </message>
    <message>
        <source> Refresh Data| Recalculate the score: last on </source>
        <translation> Daten aktualisieren| Punktestand neu berechnen: zuletzt am </translation>
    </message>
    <message>
        <source>&amp;Sounds ON</source>
        <translation>&amp;Töne EIN</translation>
    </message>
    <message>
        <source>&amp;Sounds OFF</source>
        <translation>&amp;Töne AUS</translation>
    </message>
    <message>
        <source>Memoria in uso %1 %</source>
        <translation>Speicher: %1 %</translation>
    </message>
    <message>
        <source>After deleting one or more QSOs you need to refresh your data.
Do you like to do it right now?
If not, remember to do it by the button &quot;Refresh Data&quot;</source>
        <translation>Nach dem Löschen von QSOs müssen die Daten aktualisiert werden.
Möchten Sie das jetzt tun?
Wenn nicht, denken Sie an die Schaltfläche „Daten aktualisieren“</translation>
    </message>
    <message>
        <source>Pr&amp;ogress</source>
        <translation>Fort&amp;schritt</translation>
    </message>
    <message>
        <source>Change &amp;password…</source>
        <translation>Passwort ä&amp;ndern…</translation>
    </message>
    <message>
        <source>Con&amp;firmations that count…</source>
        <translation>&amp;Zählende Bestätigungen…</translation>
    </message>
</context>
<context>
    <name>ruz::ModifyWindow</name>
    <message>
        <source>Modify QSOs</source>
        <translation>QSOs ändern</translation>
    </message>
    <message>
        <source>Modify by &amp;Call</source>
        <translation>Nach &amp;Rufzeichen</translation>
    </message>
    <message>
        <source>Modify by &amp;RUZ</source>
        <translation>Nach &amp;DOK</translation>
    </message>
    <message>
        <source>Write the Call to modify or select in the grid</source>
        <translation>Rufzeichen eingeben oder in der Tabelle wählen</translation>
    </message>
    <message>
        <source>Write the RUZ to modify or select in the grid</source>
        <translation>DOK eingeben oder in der Tabelle wählen</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>RUFZEICHEN</translation>
    </message>
    <message>
        <source>MODO</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATUM</translation>
    </message>
    <message>
        <source>LOC</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Mhz</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Date (dd/mm/yyyy)</source>
        <translation>Datum (TT/MM/JJJJ)</translation>
    </message>
    <message>
        <source>Click per scegliere la data</source>
        <translation>Klicken, um das Datum zu wählen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data have been saved</source>
        <translation>Die Daten wurden gespeichert</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>The change was not saved.
%1</source>
        <translation>Die Änderung wurde nicht gespeichert.
%1</translation>
    </message>
    <message>
        <source>The change was saved, but the lists could not be read again.</source>
        <translation>Die Änderung wurde gespeichert, aber die Listen konnten nicht neu gelesen werden.</translation>
    </message>
    <message>
        <source>RUZ</source>
        <translation>DOK</translation>
    </message>
    <message>
        <source>QSOs</source>
        <translation>QSO-Liste</translation>
    </message>
    <message>
        <source>%1.
The QSO was saved and counts all the same.</source>
        <translation>%1.
Das QSO wurde gespeichert und zählt trotzdem.</translation>
    </message>
</context>
<context>
    <name>ruz::NeededDoks</name>
    <message>
        <source>special</source>
        <translation>Sonder-DOKs</translation>
    </message>
    <message>
        <source>DOKs needed on %1: %2 (worked, not confirmed: %3; not worked: %4)</source>
        <translation>Fehlende DOKs auf %1: %2 (gearbeitet, nicht bestätigt: %3; nicht gearbeitet: %4)</translation>
    </message>
    <message>
        <source>%1: %2 worked, %3 not worked</source>
        <translation>%1: %2 gearbeitet, %3 nicht gearbeitet</translation>
    </message>
    <message>
        <source>  %1 %2 - worked %3 %4</source>
        <translation>  %1 %2 – gearbeitet %3 %4</translation>
    </message>
    <message>
        <source>district;DOK;name;worked;call;date</source>
        <translation>Distrikt;DOK;Name;gearbeitet;Rufzeichen;Datum</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Left out: %1 DOKs no longer issued and not worked here</source>
        <translation>Weggelassen: %1 nicht mehr ausgegebene DOKs, hier nicht gearbeitet</translation>
    </message>
</context>
<context>
    <name>ruz::NeededDoksWindow</name>
    <message>
        <source>Needed DOKs</source>
        <translation>Fehlende DOKs</translation>
    </message>
    <message>
        <source>&amp;Band or mode:</source>
        <translation>&amp;Band oder Betriebsart:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Save &amp;CSV...</source>
        <translation>Als &amp;CSV speichern...</translation>
    </message>
    <message>
        <source>&amp;Print / PDF...</source>
        <translation>&amp;Drucken / PDF...</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>%1: %2 worked, %3 not worked</source>
        <translation>%1: %2 gearbeitet, %3 nicht gearbeitet</translation>
    </message>
    <message>
        <source>%1: %2 DOKs worked, not confirmed; %3 DOKs not worked</source>
        <translation>%1: %2 DOKs gearbeitet, nicht bestätigt; %3 DOKs nicht gearbeitet</translation>
    </message>
    <message>
        <source>Save the needed DOKs as CSV</source>
        <translation>Fehlende DOKs als CSV speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>CSV-Datei</translation>
    </message>
    <message>
        <source>Needed DOKs %1</source>
        <translation>Fehlende DOKs %1</translation>
    </message>
</context>
<context>
    <name>ruz::OverviewWindow</name>
    <message>
        <source>RUZ Map: click to enlarge</source>
        <translation>DOK-Karte: zum Vergrößern klicken</translation>
    </message>
    <message>
        <source>DLD districts</source>
        <translation>DLD-Distrikte</translation>
    </message>
</context>
<context>
    <name>ruz::OwnFiles</name>
    <message>
        <source>The file %1 belongs to the logbook; choose another name for the %2.</source>
        <translation>Die Datei %1 gehört zum Logbuch; wählen Sie einen anderen Namen für die %2.</translation>
    </message>
    <message>
        <source>Other users of this computer could read the logbook in %1. Its folder and files are now kept for you alone.</source>
        <translation>Andere Benutzer dieses Computers konnten das Logbuch in %1 lesen. Sein Ordner und seine Dateien sind jetzt nur noch für Sie zugänglich.</translation>
    </message>
</context>
<context>
    <name>ruz::PasswordChange</name>
    <message>
        <source>The copy of %1 with the new password does not hold the same rows; %1 is as it was.</source>
        <translation>Die Kopie von %1 mit dem neuen Passwort enthält nicht dieselben Zeilen; %1 ist unverändert.</translation>
    </message>
    <message>
        <source>%1 cannot replace %2.</source>
        <translation>%1 kann %2 nicht ersetzen.</translation>
    </message>
    <message>
        <source>Neither the old nor the new password opens the logbook %1.</source>
        <translation>Weder das alte noch das neue Passwort öffnet das Logbuch %1.</translation>
    </message>
    <message>
        <source>The logbook has the new password, but %1 cannot be written; the next start of RUZ writes it.</source>
        <translation>Das Logbuch hat das neue Passwort, aber %1 kann nicht geschrieben werden; der nächste Start von RUZ schreibt es.</translation>
    </message>
    <message>
        <source>The new password is empty; the password was not changed.</source>
        <translation>Das neue Passwort ist leer; das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The new password is the old one; the password was not changed.</source>
        <translation>Das neue Passwort ist das alte; das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The old password is not the logbook&apos;s; the password was not changed.</source>
        <translation>Das alte Passwort ist nicht das des Logbuchs; das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1 cannot be written; the password was not changed.</source>
        <translation>%1 kann nicht geschrieben werden; das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The password of the logbook %1 was changed; its backups have it too.</source>
        <translation>Das Passwort des Logbuchs %1 wurde geändert; seine Sicherungen haben es auch.</translation>
    </message>
    <message>
        <source>%1 opens with neither password and was left as it is.</source>
        <translation>%1 öffnet sich mit keinem der beiden Passwörter und blieb, wie es war.</translation>
    </message>
    <message>
        <source>The desktop keyring does not answer; the password was not changed.</source>
        <translation>Der Schlüsselbund der Arbeitsumgebung antwortet nicht; das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The desktop keyring or %1 cannot be written; the password was not changed.</source>
        <translation>Der Schlüsselbund der Arbeitsumgebung oder %1 kann nicht geschrieben werden; das Passwort wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The password is kept in the desktop keyring now; ruz.ini holds none.</source>
        <translation>Das Passwort liegt jetzt im Schlüsselbund der Arbeitsumgebung; ruz.ini enthält keines.</translation>
    </message>
    <message>
        <source>The password is kept in %1 now.</source>
        <translation>Das Passwort liegt jetzt in %1.</translation>
    </message>
</context>
<context>
    <name>ruz::PasswordWindow</name>
    <message>
        <source>Change password</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>The logbook and its backups get the new password; ruz.ini beside the logbook keeps it.</source>
        <translation>Das Logbuch und seine Sicherungen bekommen das neue Passwort; ruz.ini neben dem Logbuch bewahrt es auf.</translation>
    </message>
    <message>
        <source>&amp;Old password:</source>
        <translation>&amp;Altes Passwort:</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Neues Passwort:</translation>
    </message>
    <message>
        <source>New password &amp;again:</source>
        <translation>Neues Passwort &amp;wiederholen:</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Än&amp;dern</translation>
    </message>
    <message>
        <source>The old password is not the logbook&apos;s.</source>
        <translation>Das alte Passwort ist nicht das des Logbuchs.</translation>
    </message>
    <message>
        <source>The new password is empty.</source>
        <translation>Das neue Passwort ist leer.</translation>
    </message>
    <message>
        <source>The new password is the old one.</source>
        <translation>Das neue Passwort ist das alte.</translation>
    </message>
    <message>
        <source>The new password and its repetition differ.</source>
        <translation>Das neue Passwort und seine Wiederholung weichen voneinander ab.</translation>
    </message>
    <message>
        <source>The password was changed; the backups have it too.</source>
        <translation>Das Passwort wurde geändert; die Sicherungen haben es auch.</translation>
    </message>
    <message>
        <source>&amp;Keep the password in the desktop keyring</source>
        <translation>Passwort im &amp;Schlüsselbund der Arbeitsumgebung aufbewahren</translation>
    </message>
    <message>
        <source>The logbook and its backups get the new password; the desktop keyring keeps it, ruz.ini does not.</source>
        <translation>Das Logbuch und seine Sicherungen bekommen das neue Passwort; der Schlüsselbund der Arbeitsumgebung bewahrt es auf, ruz.ini nicht.</translation>
    </message>
    <message>
        <source>Cance&amp;l</source>
        <translation>Abb&amp;rechen</translation>
    </message>
</context>
<context>
    <name>ruz::ProgressChartView</name>
    <message>
        <source>Chart of the confirmed DOKs; the arrow keys read it month by month</source>
        <translation>Verlauf der bestätigten DOKs; die Pfeiltasten gehen Monat für Monat</translation>
    </message>
</context>
<context>
    <name>ruz::ProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Bands (MHz)</source>
        <translation>Bänder (MHz)</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Betriebsarten</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>Sch&amp;ließen</translation>
    </message>
    <message>
        <source>Save the chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png);;SVG pictures (*.svg);;PDF files (*.pdf)</source>
        <translation>PNG-Bilder (*.png);;SVG-Bilder (*.svg);;PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1-Datei</translation>
    </message>
</context>
<context>
    <name>ruz::QsoDate</name>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>is not a date</source>
        <translation>ist kein Datum</translation>
    </message>
    <message>
        <source>is not a date: the year needs four digits</source>
        <translation>ist kein Datum: Das Jahr braucht vier Ziffern</translation>
    </message>
    <message>
        <source>is not a date: there is no month %1</source>
        <translation>ist kein Datum: Einen Monat %1 gibt es nicht</translation>
    </message>
    <message>
        <source>is not a date: there is no day %1</source>
        <translation>ist kein Datum: Einen Tag %1 gibt es nicht</translation>
    </message>
    <message>
        <source>is too early: the logbook takes QSOs from %1 on</source>
        <translation>ist zu früh: Das Logbuch nimmt QSOs ab %1 auf</translation>
    </message>
    <message>
        <source>is not a date: February %1 has %2 days</source>
        <translation>ist kein Datum: Der Februar %1 hat %2 Tage</translation>
    </message>
    <message>
        <source>is not a date: %1 has %2 days</source>
        <translation>ist kein Datum: Der %1 hat %2 Tage</translation>
    </message>
    <message>
        <source>is more than a day ahead: today is %1</source>
        <translation>liegt mehr als einen Tag in der Zukunft: Heute ist der %1</translation>
    </message>
    <message>
        <source>You need to write a valid Date</source>
        <translation>Bitte ein gültiges Datum eingeben</translation>
    </message>
</context>
<context>
    <name>ruz::QsoFields</name>
    <message>
        <source>The value %1 is not allowed!</source>
        <translation>Der Wert %1 ist nicht zulässig!</translation>
    </message>
    <message>
        <source>Invalid Day!</source>
        <translation>Ungültiger Tag!</translation>
    </message>
    <message>
        <source>Invalid Month!</source>
        <translation>Ungültiger Monat!</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
</context>
<context>
    <name>ruz::QsoModification</name>
    <message>
        <source>You need to write a valid callsign</source>
        <translation>Bitte ein gültiges Rufzeichen eingeben</translation>
    </message>
    <message>
        <source>This RUZ does not exists or typing error</source>
        <translation>Diesen DOK gibt es nicht, oder Tippfehler</translation>
    </message>
    <message>
        <source>The value %1 is not allowed!</source>
        <translation>Der Wert %1 ist nicht zulässig!</translation>
    </message>
</context>
<context>
    <name>ruz::QsoStore</name>
    <message>
        <source>You need to write a valid callsign</source>
        <translation>Bitte ein gültiges Rufzeichen eingeben</translation>
    </message>
    <message>
        <source>You need to write the RUZ</source>
        <translation>Bitte den DOK eingeben</translation>
    </message>
    <message>
        <source>You need to choose a valid Band</source>
        <translation>Bitte ein gültiges Band wählen</translation>
    </message>
    <message>
        <source>You need to choose a valid Mode</source>
        <translation>Bitte eine gültige Betriebsart wählen</translation>
    </message>
    <message>
        <source>You need to write a valid Date</source>
        <translation>Bitte ein gültiges Datum eingeben</translation>
    </message>
    <message>
        <source>The RUZ %1 is not in the RUZ list.</source>
        <translation>Der DOK %1 ist nicht in der RUZ-Liste.</translation>
    </message>
    <message>
        <source>There is no QSO %1 in LOG.</source>
        <translation>Das QSO %1 gibt es im LOG nicht.</translation>
    </message>
</context>
<context>
    <name>ruz::Refresh</name>
    <message>
        <source>The QSO %1 with RUZ %2 %3. The refresh stopped; nothing was changed.</source>
        <translation>Das QSO %1 mit DOK %2 %3. Die Aktualisierung wurde abgebrochen; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Rebuilding the band and mode tables</source>
        <translation>Band- und Betriebsarttabellen werden neu aufgebaut</translation>
    </message>
    <message>
        <source>Refreshing the scores</source>
        <translation>Punktestände werden aktualisiert</translation>
    </message>
</context>
<context>
    <name>ruz::RefreshWindow</name>
    <message>
        <source>Refresh data and recalculate score</source>
        <translation>Daten aktualisieren und Punktestand neu berechnen</translation>
    </message>
    <message>
        <source>Summary by band and mode</source>
        <translation>Übersicht nach Band und Betriebsart</translation>
    </message>
    <message>
        <source>PHONE</source>
        <translation>TELEFONIE</translation>
    </message>
    <message>
        <source>Conf   Acc</source>
        <translation>Best.  Anerk.</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>GESAMT</translation>
    </message>
    <message>
        <source>Conf  Acc</source>
        <translation>Best. Anerk.</translation>
    </message>
    <message>
        <source>Last refresh</source>
        <translation>Letzte Aktualisierung</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Los</translation>
    </message>
    <message>
        <source>&amp;Summary</source>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Refresh &amp;data</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>Do you really want to refresh your data?
If yes, please wait.</source>
        <translation>Möchten Sie die Daten wirklich aktualisieren?
Wenn ja, bitte warten.</translation>
    </message>
    <message>
        <source>Going to clear old values</source>
        <translation>Alte Werte werden gelöscht</translation>
    </message>
    <message>
        <source>Going to calculate Confirmed/Accredited</source>
        <translation>Bestätigt/Anerkannt wird berechnet</translation>
    </message>
    <message>
        <source>Going to recalculate the score</source>
        <translation>Der Punktestand wird neu berechnet</translation>
    </message>
    <message>
        <source>Data have been succefully refreshed!</source>
        <translation>Die Daten wurden erfolgreich aktualisiert!</translation>
    </message>
    <message>
        <source>Last refresh on %1, at %2</source>
        <translation>Letzte Aktualisierung am %1 um %2</translation>
    </message>
    <message>
        <source>RUZ</source>
        <translation>DOK</translation>
    </message>
</context>
<context>
    <name>ruz::RulesWindow</name>
    <message>
        <source>DLD Rules</source>
        <translation>DLD-Regeln</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>ruz::RuzList</name>
    <message>
        <source>Please write the RUZ you want to add.</source>
        <translation>Bitte den DOK eingeben, der hinzugefügt werden soll.</translation>
    </message>
    <message>
        <source>The RUZ %1 is already in the RUZ list.</source>
        <translation>Der DOK %1 ist schon in der RUZ-Liste.</translation>
    </message>
    <message>
        <source>The RUZ %1 is not in the RUZ list.</source>
        <translation>Der DOK %1 ist nicht in der RUZ-Liste.</translation>
    </message>
    <message>
        <source>The logbook holds %1 QSOs of the RUZ %2, so it stays in the RUZ list.</source>
        <translation>Das Logbuch enthält %1 QSOs mit dem DOK %2, daher bleibt er in der RUZ-Liste.</translation>
    </message>
</context>
<context>
    <name>ruz::Schema</name>
    <message>
        <source>%1 takes no control characters; the text holds U+%2 at character %3.</source>
        <translation>%1 nimmt keine Steuerzeichen; der Text enthält U+%2 an Zeichen %3.</translation>
    </message>
    <message>
        <source>1 character</source>
        <translation>1 Zeichen</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 Zeichen</translation>
    </message>
    <message>
        <source>%1 takes at most %2; &quot;%3&quot; has %4.</source>
        <translation>%1 nimmt höchstens %2; „%3“ hat %4.</translation>
    </message>
</context>
<context>
    <name>ruz::Settings</name>
    <message>
        <source>The password of the logbook in %1 is kept in the desktop keyring, but this program was built without one. The logbook is not opened.</source>
        <translation>Das Passwort des Logbuchs in %1 liegt im Schlüsselbund der Arbeitsumgebung, aber dieses Programm wurde ohne einen gebaut. Das Logbuch wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>The password of the logbook in %1 is kept in the desktop keyring, which does not answer (%2). The logbook is not opened: unlock the keyring and try again, or keep the password in ruz.ini with: ruzdb password %1 --ini</source>
        <translation>Das Passwort des Logbuchs in %1 liegt im Schlüsselbund der Arbeitsumgebung, der nicht antwortet (%2). Das Logbuch wird nicht geöffnet: Entsperren Sie den Schlüsselbund und versuchen Sie es noch einmal, oder bewahren Sie das Passwort in ruz.ini auf mit: ruzdb password %1 --ini</translation>
    </message>
    <message>
        <source>The desktop keyring holds no password for the logbook in %1. The logbook is not opened.</source>
        <translation>Der Schlüsselbund der Arbeitsumgebung enthält kein Passwort für das Logbuch in %1. Das Logbuch wird nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>ruz::SplashWindow</name>
    <message>
        <source>DLD Award</source>
        <translation>DLD-Diplom</translation>
    </message>
    <message>
        <source>Diplome</source>
        <translation>Diplom</translation>
    </message>
    <message>
        <source>DeutschLand Diplome</source>
        <translation>Deutschland-Diplom</translation>
    </message>
    <message>
        <source>Distriks-Ortsverbands-Kenner</source>
        <translation>Distrikts-Ortsverbands-Kenner</translation>
    </message>
    <message>
        <source>E&amp;nter</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>The figures of this logbook were worked out by an earlier version of RUZ: a later unconfirmed QSO could hide a confirmation, and the band and mode lists could leave confirmed DOKs out.
Bring them up to date now? The band and mode tables are rebuilt and the scores refreshed; no QSO is changed.</source>
        <translation>Die Zahlen dieses Logbuchs wurden von einer früheren Version von RUZ berechnet: Ein späteres unbestätigtes QSO konnte eine Bestätigung verdecken, und in den Band- und Betriebsartlisten konnten bestätigte DOKs fehlen.
Jetzt aktualisieren? Die Band- und Betriebsarttabellen werden neu aufgebaut und die Punktestände aktualisiert; kein QSO wird geändert.</translation>
    </message>
    <message>
        <source>The logbook could not be brought up to date; it is as it was.</source>
        <translation>Das Logbuch konnte nicht aktualisiert werden; es ist unverändert.</translation>
    </message>
</context>
<context>
    <name>ruz::Startup</name>
    <message>
        <source>There is no logbook %1.
Do you want to create a new logbook there?</source>
        <translation>Das Logbuch %1 gibt es nicht.
Möchten Sie dort ein neues Logbuch anlegen?</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>RUZ is already working with the logbook in %1.
Only one program may work on a logbook at a time.</source>
        <translation>RUZ arbeitet schon mit dem Logbuch in %1.
Es darf immer nur ein Programm mit einem Logbuch arbeiten.</translation>
    </message>
</context>
<context>
    <name>ruz::StatusViewPanel</name>
    <message>
        <source>Acc&amp;redited</source>
        <translation>A&amp;nerkannt</translation>
    </message>
    <message>
        <source>Confi&amp;rmed</source>
        <translation>Bestät&amp;igt</translation>
    </message>
    <message>
        <source>Show De&amp;tails</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Hide De&amp;tails</source>
        <translation>&amp;Ohne Details</translation>
    </message>
    <message>
        <source>Click on the C cells | Show QSO data by band or mode</source>
        <translation>Auf die C-Zellen klicken | QSO-Daten nach Band oder Betriebsart zeigen</translation>
    </message>
    <message>
        <source>Reset the window | Stop showing QSO data by band or mode</source>
        <translation>Ansicht zurücksetzen | QSO-Daten nach Band oder Betriebsart ausblenden</translation>
    </message>
    <message>
        <source>&amp;Confirmed all band/mode</source>
        <translation>Bes&amp;tätigt, alle Bänder/Arten</translation>
    </message>
    <message>
        <source>&amp;Not yet confirmed all band/mode</source>
        <translation>&amp;Unbestätigt, alle Bänder/Arten</translation>
    </message>
    <message>
        <source>&amp;All records</source>
        <translation>&amp;Alle DOKs</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>RUFZEICHEN</translation>
    </message>
    <message>
        <source>MODO</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATUM</translation>
    </message>
    <message>
        <source>No DOKs confirmed in the LOG !</source>
        <translation>Keine bestätigten DOKs im LOG!</translation>
    </message>
    <message>
        <source>RUZ on %1 MHz</source>
        <translation>DOKs auf %1 MHz</translation>
    </message>
    <message>
        <source>No DOKs confirmed on this band !</source>
        <translation>Keine bestätigten DOKs auf diesem Band!</translation>
    </message>
    <message>
        <source>RUZ on %1 mode</source>
        <translation>DOKs in %1</translation>
    </message>
    <message>
        <source>No DOKs confirmed on this mode !</source>
        <translation>Keine bestätigten DOKs in dieser Betriebsart!</translation>
    </message>
    <message>
        <source>RUZ</source>
        <translation>DOK</translation>
    </message>
    <message>
        <source>RUZ of the band or mode</source>
        <translation>DOKs des Bandes oder der Betriebsart</translation>
    </message>
    <message>
        <source>RUZ list</source>
        <translation>DOK-Liste</translation>
    </message>
</context>
<context>
    <name>ruz::StatusViews</name>
    <message>
        <source>RUZ %1 on %2 MHz</source>
        <translation>DOKs %1 auf %2 MHz</translation>
    </message>
    <message>
        <source>RUZ confirmed on %1 Mode</source>
        <translation>DOKs bestätigt in %1</translation>
    </message>
    <message>
        <source>RUZ confirmed</source>
        <translation>DOKs bestätigt</translation>
    </message>
    <message>
        <source>RUZ not yet confirmed</source>
        <translation>DOKs noch nicht bestätigt</translation>
    </message>
    <message>
        <source>RUZ in all</source>
        <translation>DOKs insgesamt</translation>
    </message>
    <message>
        <source>Details for RUZ </source>
        <translation>Details für DOK </translation>
    </message>
    <message>
        <source> on all Bands/Modes</source>
        <translation> auf allen Bändern/Betriebsarten</translation>
    </message>
    <message>
        <source> on %1 Mode</source>
        <translation> in %1</translation>
    </message>
    <message>
        <source> on %1 Mhz</source>
        <translation> auf %1 MHz</translation>
    </message>
    <message>
        <source>accredited</source>
        <translation>anerkannt</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>bestätigt</translation>
    </message>
</context>
<context>
    <name>ruz::Tablemend</name>
    <message>
        <source>Another program is working with the logbook in %1.
Only one program may work on a logbook at a time.</source>
        <translation>Ein anderes Programm arbeitet mit dem Logbuch in %1.
Es darf immer nur ein Programm mit einem Logbuch arbeiten.</translation>
    </message>
</context>
<context>
    <name>ruz::TablemendWindow</name>
    <message>
        <source>Updating RUZ database</source>
        <translation>RUZ-Datenbank wird aktualisiert</translation>
    </message>
    <message>
        <source>Move the mouse over  here</source>
        <translation>Die Maus hierher bewegen</translation>
    </message>
    <message>
        <source>The logbook cannot be opened.</source>
        <translation>Das Logbuch kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>LOG database has been repaired and compacted !</source>
        <translation>Die LOG-Datenbank wurde repariert und komprimiert!</translation>
    </message>
    <message>
        <source>Reading the QSOs</source>
        <translation>Die QSOs werden gelesen</translation>
    </message>
    <message>
        <source>
The logbook was not compacted.</source>
        <translation>
Das Logbuch wurde nicht komprimiert.</translation>
    </message>
    <message>
        <source>Compacting the logbook</source>
        <translation>Das Logbuch wird komprimiert</translation>
    </message>
    <message>
        <source>The logbook was not compacted.</source>
        <translation>Das Logbuch wurde nicht komprimiert.</translation>
    </message>
    <message>
        <source>The band and mode tables have been rebuilt, but the logbook could not be compacted; it is as it was.
%1</source>
        <translation>Die Band- und Betriebsarttabellen wurden neu aufgebaut, aber das Logbuch konnte nicht komprimiert werden; es ist unverändert.
%1</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <translation>%1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Enter or Space starts the rebuild</source>
        <translation>Eingabe- oder Leertaste startet den Neuaufbau</translation>
    </message>
</context>
<context>
    <name>ruz::UserDataWindow</name>
    <message>
        <source>User data</source>
        <translation>Benutzerdaten</translation>
    </message>
    <message>
        <source>&amp;CALL</source>
        <translation>&amp;RUFZEICHEN</translation>
    </message>
    <message>
        <source>&amp;OM/YL/SWL</source>
        <translation>&amp;OM/YL/SWL</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Vorname</translation>
    </message>
    <message>
        <source>Surna&amp;me</source>
        <translation>Nach&amp;name</translation>
    </message>
    <message>
        <source>&amp;Address</source>
        <translation>&amp;Anschrift</translation>
    </message>
    <message>
        <source>Cit&amp;y</source>
        <translation>Or&amp;t</translation>
    </message>
    <message>
        <source>&amp;ZIP</source>
        <translation>&amp;PLZ</translation>
    </message>
    <message>
        <source>&amp;Prov.</source>
        <translation>Bundes&amp;land</translation>
    </message>
    <message>
        <source>&amp;State</source>
        <translation>&amp;Staat</translation>
    </message>
    <message>
        <source>&amp;Locator</source>
        <translation>Lo&amp;cator</translation>
    </message>
    <message>
        <source>&amp;E-mail</source>
        <translation>&amp;E-Mail</translation>
    </message>
    <message>
        <source>Printed on the head of every award application; left empty, its lines stay blank to be written by hand.</source>
        <translation>Steht im Kopf jedes Diplomantrags; bleibt das Feld leer, bleiben die Zeilen zum Ausfüllen von Hand frei.</translation>
    </message>
    <message>
        <source>Awar&amp;d
manager&apos;s
postal address</source>
        <translation>Postanschrift
des &amp;Diplom-
managers</translation>
    </message>
    <message>
        <source>  You must fill all fields !   </source>
        <translation>  Bitte alle Felder ausfüllen!   </translation>
    </message>
    <message>
        <source>Sa&amp;ve and exit</source>
        <translation>Speic&amp;hern</translation>
    </message>
    <message>
        <source>The award manager&apos;s address cannot be kept: the settings file beside the logbook cannot be written.</source>
        <translation>Die Anschrift des Diplommanagers kann nicht gespeichert werden: Die Einstellungsdatei neben dem Logbuch kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>ruz::UserFile</name>
    <message>
        <source>system error %1</source>
        <translation>Systemfehler %1</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: it is a folder.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: Sie ist ein Ordner.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: it is a device, not a regular file.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: Sie ist ein Gerät, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: it is a pipe (FIFO), not a regular file.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: Sie ist eine Pipe (FIFO), keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: it is no regular file.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: Sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: it holds other than what was written.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: Sie enthält nicht, was geschrieben wurde.</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>ruz::WhatsNewWindow</name>
    <message>
        <source>What&apos;s new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>ruz::WholeFile</name>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is a folder.</source>
        <translation>Sie ist ein Ordner.</translation>
    </message>
    <message>
        <source>it is a device, not a regular file.</source>
        <translation>Sie ist ein Gerät, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>it is a pipe (FIFO), not a regular file.</source>
        <translation>Sie ist eine Pipe (FIFO), keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>it is no regular file.</source>
        <translation>Sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>it is larger than %1 MB, more than a file of its kind holds.</source>
        <translation>Sie ist größer als %1 MB, mehr als eine Datei dieser Art enthält.</translation>
    </message>
</context>
<context>
    <name>ruz::db::Database</name>
    <message>
        <source>The disk of the logbook %1 is full; nothing more could be written.</source>
        <translation>Der Datenträger des Logbuchs %1 ist voll; es konnte nichts mehr geschrieben werden.</translation>
    </message>
    <message>
        <source>The table %1 already has a row with this %2, and each row needs its own; nothing was written.</source>
        <translation>Die Tabelle %1 hat schon eine Zeile mit diesem Wert in %2, und jede Zeile braucht einen eigenen; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The logbook already has a row with this value, and each row needs its own; nothing was written.</source>
        <translation>Das Logbuch hat schon eine Zeile mit diesem Wert, und jede Zeile braucht einen eigenen; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 cannot be empty; nothing was written.</source>
        <translation>%1 darf nicht leer sein; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The logbook refused the change: %1; nothing was written.</source>
        <translation>Das Logbuch hat die Änderung abgelehnt: %1; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The logbook refused a value; nothing was written.</source>
        <translation>Das Logbuch hat einen Wert abgelehnt; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The logbook refused a value: %1; nothing was written.</source>
        <translation>Das Logbuch hat einen Wert abgelehnt: %1; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The logbook refused the change; nothing was written.</source>
        <translation>Das Logbuch hat die Änderung abgelehnt; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>The logbook %1 is in use by another program; try again in a moment.</source>
        <translation>Das Logbuch %1 wird von einem anderen Programm benutzt; bitte gleich noch einmal versuchen.</translation>
    </message>
    <message>
        <source>The logbook %1 cannot be written: the file or its folder is read-only.</source>
        <translation>Das Logbuch %1 kann nicht geschrieben werden: Die Datei oder ihr Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The logbook %1 could not be read or written: the disk reported an error.</source>
        <translation>Das Logbuch %1 konnte nicht gelesen oder geschrieben werden: Der Datenträger meldete einen Fehler.</translation>
    </message>
    <message>
        <source>The logbook %1 is damaged.</source>
        <translation>Das Logbuch %1 ist beschädigt.</translation>
    </message>
    <message>
        <source>There was not enough memory for the work on the logbook %1.</source>
        <translation>Für die Arbeit am Logbuch %1 reichte der Speicher nicht.</translation>
    </message>
    <message>
        <source>The logbook %1 has no table %2.</source>
        <translation>Das Logbuch %1 hat keine Tabelle %2.</translation>
    </message>
    <message>
        <source>The logbook %1 has no column %2.</source>
        <translation>Das Logbuch %1 hat keine Spalte %2.</translation>
    </message>
    <message>
        <source>The logbook %1 could not do the work asked of it (database error %2).</source>
        <translation>Das Logbuch %1 konnte die verlangte Arbeit nicht ausführen (Datenbankfehler %2).</translation>
    </message>
    <message>
        <source>The logbook %1 cannot be opened: the password is empty.</source>
        <translation>Das Logbuch %1 kann nicht geöffnet werden: Das Passwort ist leer.</translation>
    </message>
    <message>
        <source>The logbook %1 does not exist.</source>
        <translation>Das Logbuch %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 is not a logbook file.</source>
        <translation>%1 ist keine Logbuchdatei.</translation>
    </message>
    <message>
        <source>The logbook %1 cannot be read: you may not read it.</source>
        <translation>Das Logbuch %1 kann nicht gelesen werden: Sie dürfen es nicht lesen.</translation>
    </message>
    <message>
        <source>The logbook %1 cannot be opened: %2</source>
        <translation>Das Logbuch %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The logbook %1 holds a change that was cut short and must be undone before it can be read, but the file or its folder is read-only.</source>
        <translation>Das Logbuch %1 enthält eine abgebrochene Änderung, die vor dem Lesen rückgängig gemacht werden muss, aber die Datei oder ihr Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The logbook %1 cannot be opened: the password is wrong, or the file is not a logbook or is damaged.</source>
        <translation>Das Logbuch %1 kann nicht geöffnet werden: Das Passwort ist falsch, oder die Datei ist kein Logbuch oder beschädigt.</translation>
    </message>
    <message>
        <source>%1 is not a logbook: it has no QSO table.</source>
        <translation>%1 ist kein Logbuch: Es hat keine QSO-Tabelle.</translation>
    </message>
    <message>
        <source>%1 exists already.</source>
        <translation>%1 gibt es schon.</translation>
    </message>
    <message>
        <source>%1 cannot be created: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>A part of the work on %1 failed; nothing of it was written.</source>
        <translation>Ein Teil der Arbeit an %1 ist fehlgeschlagen; nichts davon wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>ruz::ui::Application</name>
    <message>
        <source>an unknown failure</source>
        <translation>ein unbekannter Fehler</translation>
    </message>
    <message>
        <source>Something went wrong: %1
The program keeps running.</source>
        <translation>Etwas ist schiefgegangen: %1
Das Programm läuft weiter.</translation>
    </message>
</context>
<context>
    <name>ruz::ui::Desktop</name>
    <message>
        <source>No program on this computer opens this link.
The address, to copy:

%1</source>
        <translation>Kein Programm auf diesem Rechner öffnet diesen Link.
Die Adresse zum Kopieren:

%1</translation>
    </message>
</context>
</TS>
