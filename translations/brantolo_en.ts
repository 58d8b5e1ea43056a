<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Filter</name>
    <message numerus="yes">
        <source>%1 out of %n player(s) were filtered.</source>
        <translation>
            <numerusform>%1 out of %n players were filtered.</numerusform>
            <numerusform>%1 out of %n players were filtered.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message numerus="yes">
        <source>%1 answer(s) waiting to be tried again</source>
        <translation>
            <numerusform>%1 answer waiting to be tried again</numerusform>
            <numerusform>%1 answers waiting to be tried again</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) not imported</source>
        <translation>
            <numerusform>%n division was not imported</numerusform>
            <numerusform>%n divisions were not imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) not imported</source>
        <translation>
            <numerusform>%n team was not imported</numerusform>
            <numerusform>%n teams were not imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Added %n team(s)</source>
        <translation>
            <numerusform>Added %n team</numerusform>
            <numerusform>Added %n teams</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) already listed</source>
        <translation>
            <numerusform>%n team was already listed</numerusform>
            <numerusform>%n teams were already listed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) could not be imported</source>
        <translation>
            <numerusform>%n team could not be imported</numerusform>
            <numerusform>%n teams could not be imported</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) could not be downloaded</source>
        <translation>
            <numerusform>%n division could not be downloaded</numerusform>
            <numerusform>%n divisions could not be downloaded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s) do not exist</source>
        <translation>
            <numerusform>%n division does not exist</numerusform>
            <numerusform>%n divisions do not exist</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s) do not exist</source>
        <translation>
            <numerusform>%n team does not exist</numerusform>
            <numerusform>%n teams do not exist</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n division(s)</source>
        <translation>
            <numerusform>%n division</numerusform>
            <numerusform>%n divisions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n team(s)</source>
        <translation>
            <numerusform>%n team</numerusform>
            <numerusform>%n teams</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n request(s) not tried again: the service asked to wait more than a minute</source>
        <translation>
            <numerusform>%n request was not tried again: the service asked to wait more than a minute</numerusform>
            <numerusform>%n requests were not tried again: the service asked to wait more than a minute</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportTally</name>
    <message numerus="yes">
        <source>Stopped: %1 of %2 team(s) imported; %3 left.</source>
        <translation>
            <numerusform>Stopped: %1 of %2 team imported; %3 left.</numerusform>
            <numerusform>Stopped: %1 of %2 teams imported; %3 left.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Stopped: %1 of %2 division(s) imported; %3 left.</source>
        <translation>
            <numerusform>Stopped: %1 of %2 division imported; %3 left.</numerusform>
            <numerusform>Stopped: %1 of %2 divisions imported; %3 left.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>brantolo::app::frmMain</name>
    <message numerus="yes">
        <source>%n row(s) saved in %1.</source>
        <translation>
            <numerusform>%n row saved in %1.</numerusform>
            <numerusform>%n rows saved in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 player(s)</source>
        <translation>
            <numerusform>%1 player</numerusform>
            <numerusform>%1 players</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s)</source>
        <translation>
            <numerusform>%1 team</numerusform>
            <numerusform>%1 teams</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 team(s) left</source>
        <translation>
            <numerusform>%1 team left</numerusform>
            <numerusform>%1 teams left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 division(s) left</source>
        <translation>
            <numerusform>%1 division left</numerusform>
            <numerusform>%1 divisions left</numerusform>
        </translation>
    </message>
</context>
</TS>
