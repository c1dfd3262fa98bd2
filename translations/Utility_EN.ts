<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Client</name>
    <message>
        <source>Invalid device host %1:%2</source>
        <translation>Invalid device host %1:%2</translation>
    </message>
</context>
<context>
    <name>DeviceHostFile</name>
    <message>
        <source>设备主机配置文件不存在！</source>
        <translation>The device host configuration file does not exist!</translation>
    </message>
    <message>
        <source>无法读取设备主机配置文件：%1</source>
        <translation>Cannot read the device host configuration file: %1</translation>
    </message>
    <message>
        <source>设备主机配置文件格式错误：%1</source>
        <translation>Device host configuration file format error: %1</translation>
    </message>
    <message>
        <source>设备主机配置文件缺少IP地址（Server/IPAddress）</source>
        <translation>The device host configuration file lacks the IP address (Server/IPAddress)</translation>
    </message>
    <message>
        <source>设备主机配置文件中的IP地址无效：%1</source>
        <translation>Invalid IP address in the device host configuration file: %1</translation>
    </message>
    <message>
        <source>设备主机配置文件缺少端口号（Server/PortNum）</source>
        <translation>The device host configuration file lacks the port number (Server/PortNum)</translation>
    </message>
    <message>
        <source>设备主机配置文件中的端口号无效：%1（应为1~65535）</source>
        <translation>Invalid port number in the device host configuration file: %1 (must be 1~65535)</translation>
    </message>
    <message>
        <source>设备主机配置文件不是UTF-8编码：%1</source>
        <translation>The device host configuration file is not UTF-8 encoded: %1</translation>
    </message>
</context>
<context>
    <name>Server</name>
    <message>
        <source>Invalid port number %1</source>
        <translation>Invalid port number %1</translation>
    </message>
</context>
<context>
    <name>Utility</name>
    <message>
        <source>源文件不存在：%1</source>
        <translation>Source file does not exist: %1</translation>
    </message>
    <message>
        <source>未指定目标文件</source>
        <translation>No target file specified</translation>
    </message>
    <message>
        <source>目标文件已存在：%1</source>
        <translation>Target file already exists: %1</translation>
    </message>
    <message>
        <source>无法创建文件夹：%1</source>
        <translation>Cannot create the folder: %1</translation>
    </message>
    <message>
        <source>无法读取文件%1：%2</source>
        <translation>Cannot read the file %1: %2</translation>
    </message>
    <message>
        <source>无法写入文件%1：%2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>Gamma表缓冲区无效！</source>
        <translation>Invalid Gamma table buffer!</translation>
    </message>
    <message>
        <source>Gamma值%1超出范围（%2~%3），请重新设置！</source>
        <translation>Gamma value %1 out of range (%2~%3), please set it again!</translation>
    </message>
    <message>
        <source>灰度位数%1超出范围（%2~%3），请重新设置！</source>
        <translation>Gray depth %1 out of range (%2~%3), please set it again!</translation>
    </message>
</context>
</TS>