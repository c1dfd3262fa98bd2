<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ModuleExchangeDialog</name>
    <message>
        <source>模组更换</source>
        <translation>Module exchange</translation>
    </message>
    <message>
        <source>更换模组后，请在显示屏校正页重新上传该箱体的校正系数。</source>
        <translation>After replacing a module, upload the cabinet's coefficients again from the screen calibration page.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TopologyLegend</name>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>白（红绿蓝相同）</source>
        <translation>White (red, green and blue alike)</translation>
    </message>
    <message>
        <source>已选中</source>
        <translation>Selected</translation>
    </message>
</context>
</TS>